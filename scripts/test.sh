#!/usr/bin/env bash
# The whole test run: bootstrap, build both targets, run the native tests, then the Win32
# tests under Wine (one Xvfb and one wineserver for the run), and a closing summary line.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6  # a shared machine

bash "$root/scripts/bootstrap.sh" || { echo "bootstrap failed"; exit 1; }

status=0
step() { echo "== $*"; }

step "native build"
cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$build/native" -j "$jobs" >"$build/native-build.log" 2>&1 ||
    { cat "$build/native-build.log"; echo "native build failed"; exit 1; }

step "win32 build"
cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$build/win32" -j "$jobs" >"$build/win32-build.log" 2>&1 ||
    { cat "$build/win32-build.log"; echo "win32 build failed"; exit 1; }

rm -rf "$build/native/results" "$build/win32/results"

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

step "win32 tests (Wine)"
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
qel_wine_start "$build/win32"
(cd "$build/win32" && ctest --output-on-failure) || status=1
qel_wine_stop

step "soak (${QEL_SOAK_MINUTES:-1} minute)"
QEL_SOAK_NO_BUILD=1 QEL_BUILD_DIR="$build" bash "$root/scripts/soak.sh" "${QEL_SOAK_MINUTES:-1}" \
    >"$build/soak.log" 2>&1 || { cat "$build/soak.log"; status=1; }
tail -1 "$build/soak.log"

python3 "$root/scripts/summary.py" "$build/native/results" "$build/native-tsan/results" \
    "$build/win32/results" || status=1
exit $status
