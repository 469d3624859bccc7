#!/usr/bin/env bash
# Contact sheets of the bundled samples with the demo's settings, made by qeltool preview
# under Wine: docs/samples-<sample>.png (for the README) and the pages in build/preview/.
#   bash scripts/preview-samples.sh [english|japanese|chinese ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QEL_BUILD_DIR:-$root/build}/win32"
samples=("$@")
[ ${#samples[@]} -gt 0 ] || samples=(english japanese chinese)

bash "$root/scripts/bootstrap.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j 4 --target qeltool >/dev/null
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
trap qel_wine_stop EXIT  # also when the start fails half-way
qel_wine_start "$build" || exit 1

for sample in "${samples[@]}"; do
    case "$sample" in
        english) lang=en_US.UTF-8 face=Arial ;;
        japanese) lang=ja_JP.UTF-8 face="IPAGothic" ;;
        chinese) lang=zh_CN.UTF-8 face="WenQuanYi Zen Hei" ;;
        *) echo "usage: $0 [english|japanese|chinese ...]"; exit 2 ;;
    esac
    out="${QEL_BUILD_DIR:-$root/build}/preview/$sample"
    rm -rf "$out"
    mkdir -p "$out"
    (cd "$root/samples" && LANG=$lang LC_ALL=$lang wine "$build/bin/qeltool.exe" preview "$sample.txt" \
        --out "Z:$out" --interval 5 \
        --set "BgMode=1" --set "BgFileName=background.bmp" \
        --set "DispTitleFlag=1" --set "TitleStr=QelText $sample sample" --set "TitleHeight=40" \
        --set "TitleFontSize=26" --set "TitleColor=16777215" --set "TitleBgColor=8388608" \
        --set "TurnLine Mode=3" --set "Transition In=1" --set "Delay=2" \
        --set "Font Name=$face" --set "TitleFontName=$face")
    cp "$out/pages.png" "$root/docs/samples-$sample.png"
    echo "docs/samples-$sample.png"
done
