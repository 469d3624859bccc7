#!/usr/bin/env bash
# The main job: build the product and play a bundled sample in the demo host.
#   bash scripts/demo.sh [english|japanese|chinese|world] [extra qelhost options...]
# With a desktop (DISPLAY set) the window shows on it. Without one the host plays on a
# virtual screen and the frames it showed become build/demo/<sample>.gif.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sample=${1:-english}
shift || true
# Each language with its code page and a face that draws its characters whole at the
# sample's sizes (the English sample keeps the default Arial; WenQuanYi Zen Hei drops
# strokes of characters such as 字 and 面 at 16 and 20 pixels, Noto Sans CJK SC does not).
# All wrap between words (line mode 3); Japanese and Chinese lines break between
# characters under their line-break rules. The world sample is UTF-8 with its mark, in six
# scripts, played on the English system in Arial: the characters Arial lacks come from the
# fallback faces.
face=
case "$sample" in
    english) lang=en_US.UTF-8 ;;
    japanese) lang=ja_JP.UTF-8; face="IPAGothic" ;;
    chinese) lang=zh_CN.UTF-8; face="Noto Sans CJK SC" ;;
    world) lang=en_US.UTF-8; face="Arial" ;;
    *) echo "usage: $0 [english|japanese|chinese|world] [qelhost options]"; exit 2 ;;
esac

bash "$root/scripts/bootstrap.sh"
build="$root/build/win32"
echo "Building QelText.dll and qelhost.exe..."
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target QelText qelhost >/dev/null

# The host and the plug-in read the samples from a folder of their own.
play="$root/build/demo/$sample"
rm -rf "$play"
mkdir -p "$play"
cp "$root/samples/$sample.txt" "$root/samples/$sample.txt.Tim" "$root/samples/background.bmp" "$play/"
cp "$build/bin/QelText.dll" "$build/bin/qelhost.exe" "$play/"

headless=1
if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then headless=0; export QEL_KEEP_DISPLAY=1; fi
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
qel_wine_start "$build" || exit 1
trap qel_wine_stop EXIT

args=(--text "$sample.txt" --check 1000 --interval 5
      --set "BgMode=1" --set "BgFileName=background.bmp"
      --set "DispTitleFlag=1" --set "TitleStr=QelText $sample sample" --set "TitleHeight=40"
      --set "TitleFontSize=26" --set "TitleColor=16777215" --set "TitleBgColor=8388608"
      --set "TurnLine Mode=3" --set "Transition In=1" --set "Delay=2")
if [ -n "$face" ]; then
    args+=(--set "Font Name=$face" --set "TitleFontName=$face")
fi

cd "$play"
if [ $headless -eq 1 ]; then
    echo "Playing the $sample sample on a virtual screen and recording it..."
    hoststatus=0
    LANG=$lang LC_ALL=$lang timeout 180 wine qelhost.exe "${args[@]}" --record frames --every 100 \
        --frames 400 --seconds 90 "$@" </dev/null >host.log 2>&1 || hoststatus=$?
    cat host.log
    # A recording is whole only when the host ended by itself on a screen that stayed up.
    if ! qel_xvfb_alive || grep -q "X connection to .* broken" host.log; then
        echo "the virtual screen $DISPLAY went away during the recording: run the demo again"
        exit 1
    fi
    case $hoststatus in
        0) ;;
        124) echo "the host did not end within 180 s: see build/demo/$sample/host.log"; exit 1 ;;
        *) echo "the host ended with status $hoststatus: see build/demo/$sample/host.log"; exit 1 ;;
    esac
    shopt -s nullglob
    frames=(frames/frame*.bmp)
    if [ ${#frames[@]} -eq 0 ]; then echo "no frames were recorded"; exit 1; fi
    convert -delay 10 -loop 0 "${frames[@]}" "$root/build/demo/$sample.gif"
    convert "${frames[$(( ${#frames[@]} / 2 ))]}" "$root/build/demo/$sample-middle.png"
    echo "wrote build/demo/$sample.gif (${#frames[@]} frames) and build/demo/$sample-middle.png"
else
    echo "Playing the $sample sample (R run, P pause, S stop, O options, Esc quit)..."
    LANG=$lang LC_ALL=$lang wine qelhost.exe "${args[@]}" "$@"
fi
