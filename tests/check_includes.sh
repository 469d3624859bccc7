#!/usr/bin/env bash
# The include check of the build (cmake/check-includes.cmake) on small trees: it passes the
# real tree and a clean one, and names each include that climbs, with file and line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
check() { cmake -DQEL_SOURCE_DIR="$1" -P "$root/cmake/check-includes.cmake" 2>&1; }
status=0
fail() { echo "FAIL: $*"; status=1; }

check "$root" >/dev/null || fail "the real tree does not pass"

mkdir -p "$tree"/{platform,render,engine,tools,host,tests}
printf '#include "platform/Color.h"\n#include <vector>\n' >"$tree/render/Good.h"
printf '#include "engine/Worker.h"\n#include "tools/CodePage.h"\n' >"$tree/host/Good.cpp"
printf '#pragma once\n' >"$tree/engine/Worker.h"
check "$tree" >/dev/null || fail "a clean tree does not pass"

printf '#pragma once\n\n#include "../engine/Worker.h"\n' >"$tree/render/Climbs.h"
printf '#include "engine/Worker.h"\n' >"$tree/platform/Up.h"
printf '#include "host/Window.h"\n' >"$tree/tools/Up.cpp"
printf '#  include <../secret.h>\n' >"$tree/tests/Climbs.cpp"
mkdir -p "$tree/host" && : >"$tree/host/Window.h"
if out=$(check "$tree"); then
    fail "a tree with climbing includes passes"
fi
for want in 'render/Climbs.h:3: includes "../engine/Worker.h": no path may climb' \
            'platform/Up.h:1: includes "engine/Worker.h", but platform/ may see only include, platform' \
            'tools/Up.cpp:1: includes "host/Window.h", but tools/ may see only' \
            'tests/Climbs.cpp:1: includes "../secret.h"'; do
    grep -qF "$want" <<<"$out" || fail "not reported: $want"$'\n'"$out"
done
[ $status -eq 0 ] && echo "the include check passes clean trees and names every climbing include"
exit $status
