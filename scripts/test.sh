#!/usr/bin/env bash
# The whole test run: bootstrap, build the native target and both Windows architectures,
# run the native tests, then the Windows tests of each architecture under Wine (one Xvfb and
# one wineserver per architecture), pack the SDK archives, and a closing summary line.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BUILD_DIR:-$root/build}
jobs=${QEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ -z "${CI:-}" ] && [ "$jobs" -gt 6 ] && jobs=6  # shared by developers; CI has the machine

bash "$root/scripts/bootstrap.sh" || { echo "bootstrap failed"; exit 1; }

status=0
step() { echo "== $*"; }

step "native build"
cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$build/native" -j "$jobs" >"$build/native-build.log" 2>&1 ||
    { cat "$build/native-build.log"; echo "native build failed"; exit 1; }

# The Windows architectures: build folder and toolchain file.
windows=("win32 mingw-i686" "win64 mingw-x86_64")
for w in "${windows[@]}"; do
    read -r arch toolchain <<<"$w"
    step "$arch build"
    cmake -S "$root" -B "$build/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
        cmake --build "$build/$arch" -j "$jobs" >"$build/$arch-build.log" 2>&1 ||
        { cat "$build/$arch-build.log"; echo "$arch build failed"; exit 1; }
done

rm -rf "$build/native/results" "$build/win32/results" "$build/win64/results"

step "native tests"
(cd "$build/native" && ctest --output-on-failure -j "$jobs") || status=1

step "native tests under ThreadSanitizer"
cmake -S "$root" -B "$build/native-tsan" -DQEL_SANITIZE=thread >/dev/null &&
    cmake --build "$build/native-tsan" -j "$jobs" --target qel_native_tests \
        >"$build/native-tsan-build.log" 2>&1 ||
    { cat "$build/native-tsan-build.log"; echo "ThreadSanitizer build failed"; exit 1; }
rm -rf "$build/native-tsan/results"
(cd "$build/native-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ./bin/qel_native_tests --gtest_output=xml:"$build/native-tsan/results/tsan.xml") \
    >"$build/native-tsan.log" 2>&1 || { tail -60 "$build/native-tsan.log"; status=1; }
tail -1 "$build/native-tsan.log"

step "fuzz smoke (${QEL_FUZZ_SECONDS:-20} s per target)"
QEL_FUZZ_BUILD="$build/fuzz" bash "$root/scripts/fuzz.sh" "${QEL_FUZZ_SECONDS:-20}" || status=1

# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
for arch in win32 win64; do
    step "$arch tests (Wine)"
    qel_wine_start "$build/$arch" || { echo "no virtual screen: $arch tests not run"; status=1; continue; }
    (cd "$build/$arch" && ctest --output-on-failure --output-junit "$build/$arch/results/ctest.junit") ||
        status=1
    qel_wine_stop
done

step "SDK archives"
QEL_JOBS=$jobs bash "$root/scripts/package.sh" || status=1

step "benchmark smoke run (checks that every figure runs, not its speed)"
QEL_BUILD_DIR="$build" bash "$root/scripts/bench.sh" --smoke >"$build/bench-smoke.log" 2>&1 ||
    { cat "$build/bench-smoke.log"; status=1; }
tail -1 "$build/bench-smoke.log"

step "soak (${QEL_SOAK_MINUTES:-1} minute)"
QEL_SOAK_NO_BUILD=1 QEL_BUILD_DIR="$build" bash "$root/scripts/soak.sh" "${QEL_SOAK_MINUTES:-1}" \
    >"$build/soak.log" 2>&1 || { cat "$build/soak.log"; status=1; }
tail -1 "$build/soak.log"

python3 "$root/scripts/summary.py" "$build/native/results" "$build/native-tsan/results" \
    "$build/win32/results" "$build/win64/results" || status=1
exit $status
