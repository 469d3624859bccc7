#!/usr/bin/env bash
# The MSVC import library QelText.lib as MSVC's linker uses it: one import of code for each
# of the 22 exports, under the symbol names of the C (cdecl) convention - _NAME and
# __imp__NAME on x86 with the underscore taken off for the DLL's name, NAME and __imp_NAME on
# x64 - and a program compiled for the MSVC ABI links against it alone and runs; the
# header's function-pointer types match the exports for that compiler too.
#   check_msvc_implib.sh BUILD_DIR x86|x64
set -euo pipefail
build=$(cd "$1" && pwd)
arch=$2
root=$(cd "$(dirname "$0")/.." && pwd)
lib="$build/lib/QelText.lib"
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$lib" ] || fail "no $lib"

case "$arch" in
    x86) prefix=_; nametypes='noprefix|undecorate'; triple=i686-pc-windows-msvc ;;
    x64) prefix=; nametypes='name'; triple=x86_64-pc-windows-msvc ;;
    *) fail "architecture x86 or x64, not $arch" ;;
esac
readobj=$(command -v llvm-readobj || command -v llvm-readobj-14) || fail "no llvm-readobj"

# One line per import: its type, name type and symbols.
imports=$("$readobj" "$lib" | awk '
    /^Format: COFF-import-file/ { if (n) print line; line = ""; n = 1; next }
    n && /^(Type|Name type|Symbol):/ { sub(/^[^:]*: /, ""); line = line " " $0 }
    END { if (n) print line }' | sed 's/^ //' | sort)

names="QEL_Create QEL_Destroy QEL_GetName QEL_GetVersion QEL_SetParams QEL_SetParent
    QEL_GetNumberOfParams QEL_GetParamName QEL_GetParamType QEL_GetParamValue QEL_SetParamValue
    QEL_OptionsDialog QEL_Run QEL_Pause QEL_Stop QEL_GetState QEL_GetDuration QEL_GetFrameRate
    QEL_GetNumberOfFrames QEL_GetRemainingDuration QEL_GetRemainingFrames QEL_GetTimePerFrame"
count=$(wc -l <<<"$imports")
[ "$count" -eq 22 ] || fail "expected 22 imports, found $count:"$'\n'"$imports"
for name in $names; do
    grep -qxE "code ($nametypes) __imp_${prefix}${name} ${prefix}${name}" <<<"$imports" ||
        fail "no cdecl import of $name as ${prefix}${name}:"$'\n'"$imports"
done
echo "QelText.lib ($arch): 22 code imports named for cdecl"

# Linked and run: the program calls through every kind of argument and result.
work="$build/msvc-check"
rm -rf "$work"
mkdir -p "$work"
lld=$(command -v lld-link || command -v lld-link-14) || fail "no lld-link"
clang --target="$triple" -ffreestanding -fno-builtin -O1 -Wall -Wextra -Werror -I"$root" \
    -c "$root/tests/msvc/ImportCheck.c" -o "$work/ImportCheck.obj"
# The header's function-pointer types as an MSVC-target compiler sees them.
clang --target="$triple" -ffreestanding -std=c99 -Wall -Wextra -Werror -pedantic-errors \
    -Werror=incompatible-pointer-types -I"$root" -fsyntax-only "$root/tests/sdk/ExportTypesCheck.c" ||
    fail "a function-pointer type of qeltext.h differs from its export for $triple"
"$lld" /nologo /entry:qelImportCheck /subsystem:console /nodefaultlib \
    /out:"$work/ImportCheck.exe" "$work/ImportCheck.obj" "$lib"
cp "$build/bin/QelText.dll" "$work/"
set +e
QEL_WINEPREFIX="$build/wineprefix" bash "$root/cmake/wine-run.sh" "$work/ImportCheck.exe"
code=$?
set -e
[ "$code" -eq 0 ] || fail "the program linked against QelText.lib failed check $code"
echo "a program linked against QelText.lib alone runs and gets the right answers"
