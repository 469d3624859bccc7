#!/usr/bin/env bash
# Lays out the same random texts with the layout of this tree and with that of another
# commit, and compares every page: line tables, counts, carried rows, font and colour, and
# the number of measuring calls (tests/compare/LayoutRecord.cpp). Both builds take the
# recording program and the test code pages of this tree, so a commit from before they were
# written compares too.
#   scripts/layout-compare.sh [BASE] [TEXTS]   (default: main, 2000 texts per code page and mode)
# Exit status 0 when every case is the same, 1 when one differs (the first ones are shown,
# with the command that prints one of them in full), 2 when a build fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-main}
texts=${2:-2000}
jobs=${QEL_JOBS:-4}
work=${QEL_COMPARE_DIR:-$root/build/layout-compare}
tool=$root/tests/compare/LayoutRecord.cpp

git -C "$root" rev-parse --verify --quiet "$base^{commit}" >/dev/null ||
    { echo "layout-compare.sh: no commit $base; name a branch, tag or hash" >&2; exit 2; }
rm -rf "$work/base"
mkdir -p "$work/base"
git -C "$root" archive "$base" render platform include |
    tar -x -C "$work/base" || { echo "layout-compare.sh: cannot unpack $base" >&2; exit 2; }
# The code-page tables of the tests come from this tree too.
mkdir -p "$work/base/tests/native"
cp "$root/tests/native/CodePages.h" "$work/base/tests/native/"

# Builds the recording program against the layout sources of one tree.
build() {  # tree, output folder
    local tree=$1 out=$2
    rm -rf "$out"
    mkdir -p "$out"
    local sources=("$tool")
    for f in "$tree"/render/*.cpp "$tree"/platform/*.cpp; do
        case $f in *_win32.cpp) continue ;; esac
        sources+=("$f")
    done
    printf '%s\n' "${sources[@]}" |
        xargs -P "$jobs" -I{} sh -c 'g++ -std=c++17 -O2 -w -I"$1" -c "$2" -o "$3/$(echo "$2" | md5sum | cut -c1-12).o"' _ "$tree" {} "$out" &&
        g++ -O2 "$out"/*.o -o "$out/qel_layout_record" -lpthread ||
        { echo "layout-compare.sh: the build against $tree failed" >&2; exit 2; }
}
build "$work/base" "$work/base-build"
build "$root" "$work/this-build"

"$work/base-build/qel_layout_record" "$texts" >"$work/base.txt" &
"$work/this-build/qel_layout_record" "$texts" >"$work/this.txt"
wait
cases=$(wc -l <"$work/this.txt")
if cmp -s "$work/base.txt" "$work/this.txt"; then
    echo "layout-compare: $cases cases, every one the same as $base ($(git -C "$root" rev-parse --short "$base"))"
    exit 0
fi
echo "layout-compare: cases that differ from $base (code page, mode, text, hash, width calls, prefix calls):"
diff "$work/base.txt" "$work/this.txt" | grep '^[<>]' | head -20
first=$(diff "$work/base.txt" "$work/this.txt" | grep -m1 '^>' | cut -d' ' -f2-4)
echo "one in full: $work/this-build/qel_layout_record --dump $first (and the same with base-build)"
exit 1
