#!/usr/bin/env bash
# The pictures of the outline, shadow and alignment lines in docs/text-format.md, made by
# qeltool preview under Wine: yellow text over a pale sky, where it is hardest to read.
# Writes docs/effect-<name>.png.
#   bash scripts/preview-effects.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QEL_BUILD_DIR:-$root/build}/win32"

bash "$root/scripts/bootstrap.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j 4 --target qeltool >/dev/null
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
trap qel_wine_stop EXIT  # also when the start fails half-way
qel_wine_start "$build" || exit 1

work="${QEL_BUILD_DIR:-$root/build}/preview/effects"
rm -rf "$work"
mkdir -p "$work"

# name, then the lines of the text (CR LF between them)
picture() {
    local name=$1; shift
    local text="$work/$name.txt"
    printf '%s\r\n' "$@" >"$text"
    wine "$build/bin/qeltool.exe" maketim "Z:$text" 1000 >/dev/null
    rm -rf "$work/$name"
    (cd "$work" && LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 wine "$build/bin/qeltool.exe" preview "$name.txt" \
        --out "Z:$work/$name" --width 400 --height 126 \
        --set "BgMode=0" --set "BgColor=16763080" --set "TextFontSize=28" \
        --set "TextLineSpace=6" --set "TextColor=65535" --set "Delay=1" >/dev/null)
    cp "$work/$name/page-001.png" "$root/docs/effect-$name.png"
    echo "docs/effect-$name.png"
}

picture outline "Plain yellow text" "_o2" "With _o2, outlined" "_o3000000160" "With _o3000000160"
picture shadow "Plain yellow text" "_h2" "With _h2, a shadow" "_o1" "_h4" "With _o1 and _h4"
picture align "_o1" "_a0" "Left: _a0" "_a1" "Centred: _a1" "_a2" "Right: _a2"
