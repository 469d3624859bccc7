#!/usr/bin/env bash
# The performance figures as one table: builds qel_figures natively and for Win32, runs the
# native one, then the Win32 one under Wine in a real window on its own virtual screen, and
# prints every row together with the machine it ran on. Ratios in a row are of times taken
# side by side in that one run. Then the cadence table: qel_cadence.exe plays through the
# DLL's exports on a 3840x2160 virtual screen of its own and times every step it sees.
#   scripts/bench.sh [--smoke]     --smoke: one quick pass that checks every figure runs
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BUILD_DIR:-$root/build}
jobs=${QEL_JOBS:-4}
smoke=()
case "${1:-}" in
    --smoke) smoke=(--smoke) ;;
    "") ;;
    *) echo "bench.sh: unknown argument $1; use --smoke or nothing" >&2; exit 2 ;;
esac

bash "$root/scripts/bootstrap.sh" >/dev/null || { echo "bench.sh: bootstrap failed" >&2; exit 1; }

build_figures() {  # folder, targets, extra cmake arguments...
    local dir=$1 targets=$2; shift 2
    # shellcheck disable=SC2086
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
        cmake --build "$dir" -j "$jobs" --target $targets >"$dir/figures-build.log" 2>&1 ||
        { cat "$dir/figures-build.log" >&2; echo "bench.sh: the build in $dir failed" >&2; exit 1; }
}
mkdir -p "$build/native" "$build/win32"
build_figures "$build/native" qel_figures
build_figures "$build/win32" "qel_figures qel_cadence" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"

rows=$(mktemp)
cadence=$(mktemp)
trap 'rm -f "$rows" "$cadence"' EXIT
"$build/native/bin/qel_figures" "${smoke[@]}" >>"$rows" ||
    { echo "bench.sh: the native figures failed" >&2; exit 1; }

# A screen as large as the largest display measured.
export QEL_XVFB_SCREEN=2560x1440x24
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
qel_wine_start "$build/win32" || exit 1
(cd "$build/win32/bin" && LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 \
    bash "$root/cmake/wine-run.sh" ./qel_figures.exe "${smoke[@]}" --xvfb-pid "${QEL_XVFB_PID:-0}") \
    >>"$rows" 2>/dev/null
status=$?
qel_wine_stop
[ $status -eq 0 ] || { echo "bench.sh: the figures under Wine failed" >&2; exit 1; }

# The cadence on a screen of its own, as large as its largest display.
export QEL_XVFB_SCREEN=3840x2160x24
qel_wine_start "$build/win32" || exit 1
(cd "$build/win32/bin" && LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 \
    bash "$root/cmake/wine-run.sh" ./qel_cadence.exe "${smoke[@]}") >>"$cadence"
status=$?
qel_wine_stop
[ $status -eq 0 ] || { echo "bench.sh: the cadence under Wine failed" >&2; exit 1; }

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
echo "Machine: ${cpu:-unknown}, $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)$([ ${#smoke[@]} -gt 0 ] && echo ' (smoke run: the figures are not meaningful)')"
echo
echo "| figure | where | before | goal | this run |"
echo "| --- | --- | --- | --- | --- |"
cat "$rows"

echo
echo "Step cadence through the exports, Delay 0: the gaps between the new frames the DLL presents,"
echo "timestamped as it hands each to StretchDIBits. Last column: the same frames as the host saw them"
echo "in its window, reading it back about every millisecond (p99 and largest gap, late steps; how often"
echo "it read, and how long one read took: a gap seen so is known to within that). Page changes: those"
echo "crossed while measuring."
echo
echo "| case | interval | steps | page changes | mean gap | p99 | max | later than 1.5 x interval | in the window: p99 / max, late (read back every, one read) |"
echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- |"
cat "$cadence"

# Every figure must be there, each with a measured value.
expected=16
got=$(grep -c '^| ' "$rows")
if [ "$got" -ne "$expected" ] || grep -q '| *|$' "$rows"; then
    echo "bench.sh: $got of $expected figures measured" >&2
    exit 1
fi
# Four cases at six intervals; the smoke run plays one.
expected=$([ ${#smoke[@]} -gt 0 ] && echo 1 || echo 24)
got=$(grep -c '^| ' "$cadence")
if [ "$got" -ne "$expected" ]; then
    echo "bench.sh: $got of $expected cadence rows measured" >&2
    exit 1
fi
