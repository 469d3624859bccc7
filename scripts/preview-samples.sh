#!/usr/bin/env bash
# The pictures in docs made by qeltool preview under Wine: contact sheets of the bundled
# samples with the demo's settings (the pages in build/preview/<sample>/ and, for the
# README, sheets of up to four pages at full size, two to a row, docs/samples-<sample>-1.png,
# -2.png, ...), and with "effects" the pictures of the outline, shadow and alignment
# lines in docs/text-format.md, docs/effect-<name>.png (yellow text over a pale sky, where
# it is hardest to read).
#   bash scripts/preview-samples.sh [english|japanese|chinese|effects ...]   (default: all)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${QEL_BUILD_DIR:-$root/build}/win32"
samples=("$@")
[ ${#samples[@]} -gt 0 ] || samples=(english japanese chinese effects)

bash "$root/scripts/bootstrap.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j 4 --target qeltool >/dev/null
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
trap qel_wine_stop EXIT  # also when the start fails half-way
qel_wine_start "$build" || exit 1

# One picture of a few lines: its name, then the lines of the text (CR LF between them).
effect() {
    local work="${QEL_BUILD_DIR:-$root/build}/preview/effects" name=$1
    shift
    mkdir -p "$work"
    printf '%s\r\n' "$@" >"$work/$name.txt"
    wine "$build/bin/qeltool.exe" maketim "Z:$work/$name.txt" 1000 >/dev/null
    rm -rf "${work:?}/$name"
    (cd "$work" && LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 wine "$build/bin/qeltool.exe" preview "$name.txt" \
        --out "Z:$work/$name" --width 400 --height 126 \
        --set "BgMode=0" --set "BgColor=16763080" --set "TextFontSize=28" \
        --set "TextLineSpace=6" --set "TextColor=65535" --set "Delay=1" >/dev/null)
    cp "$work/$name/page-001.png" "$root/docs/effect-$name.png"
    echo "docs/effect-$name.png"
}

for sample in "${samples[@]}"; do
    if [ "$sample" = effects ]; then
        effect outline "Plain yellow text" "_o2" "With _o2, outlined" "_o3000000160" "With _o3000000160"
        effect shadow "Plain yellow text" "_h2" "With _h2, a shadow" "_o1" "_h4" "With _o1 and _h4"
        effect align "_o1" "_a0" "Left: _a0" "_a1" "Centred: _a1" "_a2" "Right: _a2"
        continue
    fi
    case "$sample" in
        english) lang=en_US.UTF-8 face=Arial ;;
        japanese) lang=ja_JP.UTF-8 face="IPAGothic" ;;
        chinese) lang=zh_CN.UTF-8 face="Noto Sans CJK SC" ;;
        *) echo "usage: $0 [english|japanese|chinese|effects ...]"; exit 2 ;;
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
    rm -f "$root/docs/samples-$sample"-*.png
    pages=("$out"/page-*.png)
    perSheet=4
    for ((first = 0; first < ${#pages[@]}; first += perSheet)); do
        cells=()
        count=0
        for ((i = first; i < first + perSheet && i < ${#pages[@]}; i++)); do
            cells+=(-label "page $((i + 1)) of ${#pages[@]}" "${pages[$i]}")
            count=$((count + 1))
        done
        columns=$((count < 2 ? count : 2))  # two pages of the demo's 400 fit the README's width
        sheet="docs/samples-$sample-$((first / perSheet + 1)).png"
        montage -font Liberation-Sans -pointsize 16 -fill white -background '#303030' \
            "${cells[@]}" -tile "${columns}x" -geometry +8+8 -depth 8 "PNG24:$root/$sheet"
        echo "$sheet"
    done
done
