#!/usr/bin/env bash
# The main job: build the product and play the bundled sample in the demo host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
echo "The demo host arrives with the playback work; for now this builds the DLL only."
bash "$root/scripts/bootstrap.sh"
cmake -S "$root" -B "$root/build/win32" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$root/build/win32" -j "$(nproc)" --target QelText
ls -l "$root/build/win32/bin/QelText.dll"
