#!/usr/bin/env bash
# The SDK archives for host authors: builds both Windows architectures and packs each
# install tree (cpack, ZIP) into build/package/QelText-<version>-win32.zip and -win64.zip,
# then unpacks each archive and checks its layout and that every relative link of its
# Markdown files resolves inside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QEL_BUILD_DIR:-$root/build}
jobs=${QEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
[ -z "${CI:-}" ] && [ "$jobs" -gt 6 ] && jobs=6  # shared by developers; CI has the machine
out="$build/package"

bash "$root/scripts/bootstrap.sh"
mkdir -p "$out"
for w in "win32 mingw-i686" "win64 mingw-x86_64"; do
    read -r arch toolchain <<<"$w"
    echo "Building the $arch SDK..."
    cmake -S "$root" -B "$build/$arch" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build/$arch" -j "$jobs" >"$build/$arch-package-build.log" 2>&1 ||
        { tail -40 "$build/$arch-package-build.log"; echo "the $arch build failed"; exit 1; }
    (cd "$build/$arch" && cpack -B "$out" >"$build/$arch-cpack.log" 2>&1) ||
        { cat "$build/$arch-cpack.log"; echo "packing the $arch SDK failed"; exit 1; }
done
rm -rf "$out/_CPack_Packages"

# Each archive holds one folder, QelText-<version>-<arch>, laid out as the README says.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
status=0
for arch in win32 win64; do
    name=$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$build/$arch/CPackConfig.cmake")
    zip="$out/$name.zip"
    python3 - "$zip" "$unpacked/$arch" <<'PY' || { status=1; continue; }
import os, sys, zipfile
path, into = sys.argv[1], sys.argv[2]
top = os.path.basename(path)[:-len(".zip")]
archive = zipfile.ZipFile(path)
names = set(archive.namelist())
want = ["bin/QelText.dll", "bin/QelText.dll.debug", "bin/qelhost.exe", "lib/libQelText.dll.a",
        "lib/QelText.lib", "lib/cmake/QelText/QelTextConfig.cmake", "include/qeltext.h",
        "README.md", "LICENSE.txt", "CHANGELOG.md", "docs/parameters.md", "docs/text-format.md",
        "samples/english.txt", "samples/minimal-host/minimal-host.c"]
missing = [w for w in want if f"{top}/{w}" not in names]
if missing:
    sys.exit(f"{path}: lacks {', '.join(missing)}")
outside = [n for n in names if not n.startswith(top + "/")]
if outside:
    sys.exit(f"{path}: holds {', '.join(sorted(outside))} outside its folder {top}/")
archive.extractall(into)
print(f"{path}: {os.path.getsize(path)} bytes, {len(names)} files")
PY
    python3 "$root/tests/check_md_links.py" "$unpacked/$arch/$name" || status=1
done
exit $status
