#!/usr/bin/env bash
# The soak under Wine: instances play while their texts are saved again every few seconds;
# the figures of every sample end in a table with each figure's trend. Fails when a figure
# grows over the run's second half, when a page is missing, or when the plug-in's log has a
# line.
#   bash scripts/soak.sh [MINUTES]   one instance, MoveUp over a picture (default 60 minutes)
#   bash scripts/soak.sh --pages N   pages at Delay 0 on three small displays and one of
#                                    1920x1080 until N pages were shown (259200: a month of
#                                    signage at a page every ten seconds)
# The programs are copied into a run folder of their own (QEL_SOAK_DIR, default
# build/soak) with its own Wine prefix, display and server, so that rebuilding meanwhile
# does not disturb a long run. The table is also written to QEL_SOAK_DIR/soak-table.md.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BUILD_DIR:-$root/build}
run=${QEL_SOAK_DIR:-$build/soak}
if [ "${1:-}" = "--pages" ]; then
    length=(--pages "${2:-}")
    case ${2:-} in
        ''|*[!0-9]*) echo "soak: --pages takes a whole number, e.g. bash scripts/soak.sh --pages 259200"; exit 2 ;;
    esac
else
    length=("${1:-60}")
    case ${1:-60} in
        ''|*[!0-9.]*) echo "soak: MINUTES must be a number, e.g. bash scripts/soak.sh 60"; exit 2 ;;
    esac
fi

if [ -z "${QEL_SOAK_NO_BUILD:-}" ]; then
    cmake -S "$root" -B "$build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
        cmake --build "$build/win32" -j 4 --target qel_soak >"$build/soak-build.log" 2>&1 ||
        { cat "$build/soak-build.log"; echo "soak: the win32 build failed"; exit 1; }
fi

mkdir -p "$run/bin"
cp "$build/win32/bin/QelText.dll" "$build/win32/bin/qel_soak.exe" "$run/bin/" ||
    { echo "soak: no QelText.dll or qel_soak.exe in $build/win32/bin"; exit 1; }

# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
qel_wine_start "$run" || exit 1
trap qel_wine_stop EXIT
echo "soak: ${length[*]}, started $(date -u '+%Y-%m-%d %H:%M UTC')"
(cd "$run/bin" && bash "$root/cmake/wine-run.sh" "$run/bin/qel_soak.exe" "${length[@]}" \
    "Z:$run/soak-table.md")
status=$?
echo "soak: ended $(date -u '+%Y-%m-%d %H:%M UTC') with status $status"
exit $status
