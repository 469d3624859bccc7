#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]   (default 20 seconds, every target)
# Seeds come from the bundled samples and each target's corpus folder; findings land in
# build/fuzz/findings/<target>/. Exit status 1 when a target found a crash.
# Long runs: QEL_FUZZ_WORKERS=N runs N libFuzzer jobs per target in N worker processes
# (-jobs=N -workers=N) sharing one corpus; QEL_FUZZ_RUNS=R ends the target after R
# executions in all (R/N per job), or after SECONDS, whichever comes first.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_FUZZ_BUILD:-$root/build/fuzz}
seconds=${1:-20}
shift || true
all=(layout_fuzzer bmp_fuzzer escapes_fuzzer params_fuzzer check_fuzzer convert_fuzzer unicode_fuzzer strokes_fuzzer)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
present=()
for t in "${targets[@]}"; do
    [ -f "$root/fuzz/$t.cpp" ] && present+=("$t")
done
cmake --build "$build" -j 4 --target "${present[@]}" >"$build/fuzz-build.log" 2>&1 ||
    { cat "$build/fuzz-build.log"; exit 1; }

seed() {  # target -> seed folder
    local t=$1 dir="$build/seeds/$1"
    mkdir -p "$dir"
    case $t in
        layout_fuzzer) cp "$root"/samples/*.txt "$dir/" 2>/dev/null ;;
        bmp_fuzzer) cp "$root"/samples/*.bmp "$dir/" 2>/dev/null ;;
        escapes_fuzzer) printf 'a\\rb\\c255000000c\\\\d\\' >"$dir/escapes" ;;
        params_fuzzer) printf '\x1b\x00  12abc' >"$dir/delay"; printf '\x04\x00Arial' >"$dir/face" ;;
        check_fuzzer) printf '\x09\x00\x00\x00\x05123456789TIM0\x31\xc3' >"$dir/nine" ;;
        convert_fuzzer)
            for f in "$root"/samples/*.txt; do printf '\x00' | cat - "$f" >"$dir/$(basename "$f")"; done
            printf '\x01\xef\xbb\xbf_r\r\nCaf\xc3\xa9 \xe2\x82\xac \xe6\x97\xa5\xf0\x9f\x98\x80\n' >"$dir/utf8"
            printf '\x02\xff\xfe_\x00r\x00\r\x00\n\x00\x3d\xd8\x00\xde' >"$dir/utf16" ;;
        unicode_fuzzer)
            printf '\x00' | cat - "$root/samples/world.txt" >"$dir/world"
            printf '\x01\x3d\xd8\x00\xde\x00\xdc' >"$dir/utf16" ;;
        strokes_fuzzer)  # any bytes give a mask and two pages; these give strokes on both
            for i in $(seq 64); do printf '\x5a\xa5\x13\x37\x08\xff'; done >"$dir/pattern" ;;
    esac
    [ -d "$root/fuzz/corpus/$t" ] && cp "$root/fuzz/corpus/$t"/* "$dir/" 2>/dev/null
    echo "$dir"
}

workers=${QEL_FUZZ_WORKERS:-1}
total_runs=${QEL_FUZZ_RUNS:-}
# Options of one target. The bundled picture is 157 KB; left to itself libFuzzer would
# take that as the longest input and spend its time converting big pictures. 8 KB still
# holds every header, colour table and row layout, and crops a picture wider than the store.
options() {
    case $1 in
        bmp_fuzzer) echo "-max_len=8192" ;;
    esac
}

status=0
pids=()
for t in "${present[@]}"; do
    work="$build/corpus/$t"
    findings="$build/findings/$t"
    mkdir -p "$work" "$findings"
    seeds=$(seed "$t")
    read -r -a limits <<<"$(options "$t")"
    limits+=(-max_total_time="$seconds")
    [ -n "$total_runs" ] && limits+=(-runs=$(((total_runs + workers - 1) / workers)))
    if [ "$workers" -gt 1 ]; then
        rm -f "$findings"/fuzz-*.log
        (cd "$findings" && "$build/bin/$t" -jobs="$workers" -workers="$workers" "${limits[@]}" \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work" "$seeds" \
            >"$build/$t.log" 2>&1) &
    else
        (cd "$findings" && "$build/bin/$t" "${limits[@]}" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "$work" "$seeds" >"$build/$t.log" 2>&1) &
    fi
    pids+=($!)
done
started=$(date +%s)
for i in "${!pids[@]}"; do
    t=${present[$i]}
    wait "${pids[$i]}"
    rc=$?
    took=$(( $(date +%s) - started ))
    logs=("$build/$t.log")
    [ "$workers" -gt 1 ] && logs=("$build/findings/$t"/fuzz-*.log)
    runs=$(cat "${logs[@]}" 2>/dev/null | awk '/^stat::number_of_executed_units/ {n += $2} END {print n + 0}')
    cov=$(cat "${logs[@]}" 2>/dev/null | grep -oE 'cov: [0-9]+' | sort -t' ' -k2 -n | tail -1)
    if [ $rc -eq 0 ] && ! grep -qE 'ERROR: libFuzzer|SUMMARY: (Address|Undefined)|deadly signal' \
        "${logs[@]}" 2>/dev/null; then
        echo "fuzz $t: ${runs} runs in ${took}s with $workers worker(s), ${cov:-cov: ?}, no finding"
    else
        echo "fuzz $t: FOUND A CRASH (see $build/$t.log and $build/findings/$t)"
        tail -40 "${logs[@]}"
        status=1
    fi
done
exit $status
