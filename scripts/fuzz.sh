#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]   (default 20 seconds, every target)
# Seeds come from the bundled samples and each target's corpus folder; findings land in
# build/fuzz/findings/<target>/. Exit status 1 when a target found a crash.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_FUZZ_BUILD:-$root/build/fuzz}
seconds=${1:-20}
shift || true
all=(layout_fuzzer bmp_fuzzer escapes_fuzzer params_fuzzer check_fuzzer convert_fuzzer)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
present=()
for t in "${targets[@]}"; do
    [ -f "$root/fuzz/$t.cpp" ] && present+=("$t")
done
cmake --build "$build" -j "$(nproc)" --target "${present[@]}" >"$build/fuzz-build.log" 2>&1 ||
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
    esac
    [ -d "$root/fuzz/corpus/$t" ] && cp "$root/fuzz/corpus/$t"/* "$dir/" 2>/dev/null
    echo "$dir"
}

status=0
pids=()
for t in "${present[@]}"; do
    work="$build/corpus/$t"
    findings="$build/findings/$t"
    mkdir -p "$work" "$findings"
    seeds=$(seed "$t")
    (cd "$findings" && "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work" "$seeds" >"$build/$t.log" 2>&1) &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    t=${present[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -E '^stat::number_of_executed_units' "$build/$t.log" | awk '{print $2}')
        cov=$(grep -oE 'cov: [0-9]+' "$build/$t.log" | tail -1)
        echo "fuzz $t: ${runs:-?} runs in ${seconds}s, ${cov:-cov: ?}, no finding"
    else
        echo "fuzz $t: FOUND A CRASH (see $build/$t.log and $build/findings/$t)"
        tail -40 "$build/$t.log"
        status=1
    fi
done
exit $status
