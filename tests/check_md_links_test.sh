#!/usr/bin/env bash
# The link check of the SDK archives on a small tree: it finds a missing file, a link that
# leads out of the tree and an anchor that names no heading, and passes over what is no
# link (code, addresses with a scheme) and over links that resolve.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$work/tree/docs"
echo outside >"$work/outside.md"
cat >"$work/tree/README.md" <<'MD'
# The SDK

See [the guide](docs/guide.md#line-modes), [its start](docs/guide.md), [the top](#the-sdk),
[a folder](docs/) and ![a picture](docs/picture%20one.png "title").
[Gone](docs/gone.md), [out](../outside.md) and [no heading](docs/guide.md#nothing-here).
[ref]: docs/guide.md#what-qeltexth-holds
Addresses: [site](https://example.com/x), <a href="mailto:someone@example.com">mail</a>.
Code is no link: `[x](missing-in-span.md)`

    [x](missing-in-indented-code.md)

```
[x](missing-in-fence.md)
```
MD
cat >"$work/tree/docs/guide.md" <<'MD'
# Guide
## Line modes
## What `qeltext.h` holds
Back to [the README](../README.md#the-sdk).
MD
touch "$work/tree/docs/picture one.png"

set +e
out=$(python3 "$here/check_md_links.py" "$work/tree")
code=$?
set -e
[ "$code" -eq 1 ] || fail "exit status $code, not 1:"$'\n'"$out"
expect=("README.md:5: docs/gone.md does not exist"
        "README.md:5: ../outside.md leads out of the folder"
        "README.md:5: docs/guide.md#nothing-here names no heading of docs/guide.md"
        "3 dead link(s) of 10 under $work/tree")
for line in "${expect[@]}"; do
    grep -qxF "$line" <<<"$out" || fail "missing \"$line\" in:"$'\n'"$out"
done
[ "$(wc -l <<<"$out")" -eq "${#expect[@]}" ] || fail "more findings than expected:"$'\n'"$out"

# The same tree with the three mended resolves.
sed -i 's|docs/gone.md|docs/guide.md|; s|../outside.md|README.md|; s|#nothing-here|#guide|' "$work/tree/README.md"
python3 "$here/check_md_links.py" "$work/tree" >/dev/null || fail "a tree whose links resolve failed"
echo "the link check finds dead links and passes resolving ones"
