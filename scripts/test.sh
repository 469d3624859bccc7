#!/usr/bin/env bash
# The whole test run: bootstrap, build both targets, run the native tests, then the Win32
# tests under Wine (one Xvfb and one wineserver for the run), and a closing summary line.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BUILD_DIR:-$root/build}
jobs=$(nproc 2>/dev/null || echo 2)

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

step "win32 tests (Wine)"
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
qel_wine_start "$build/win32"
(cd "$build/win32" && ctest --output-on-failure) || status=1
qel_wine_stop

python3 "$root/scripts/summary.py" "$build/native/results" "$build/win32/results" || status=1
exit $status
