#!/usr/bin/env bash
# The SDK as a host author gets it: installs a Windows build into a fresh folder, checks the
# layout, the documents (every relative link resolves inside the SDK) and that the installed
# header has a function-pointer type for each export of the installed DLL, and builds
# examples/minimal-host.c from the installed copy through find_package(QelText) with the
# same toolchain, and by hand as the SDK's README says. The program is left in
# BUILD_DIR/sdk-check/example for the test that runs it. With OTHER_TOOLCHAIN_FILE (the
# other architecture), find_package must refuse the SDK.
#   check_sdk.sh BUILD_DIR TOOLCHAIN_FILE [OTHER_TOOLCHAIN_FILE]
#   (TOOLS=i686-w64-mingw32- or x86_64-w64-mingw32-)
set -euo pipefail
build=$(cd "$1" && pwd)
toolchain=$2
other=${3:-}
tools=${TOOLS:-i686-w64-mingw32-}
objdump=${tools}objdump
here=$(cd "$(dirname "$0")" && pwd)
work="$build/sdk-check"
sdk="$work/sdk"
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
cmake --install "$build" --prefix "$sdk" >"$work.log" 2>&1 || { cat "$work.log"; fail "install"; }

for f in bin/QelText.dll bin/QelText.dll.debug bin/qelhost.exe bin/qelhost.exe.debug \
         lib/libQelText.dll.a lib/QelText.lib \
         lib/cmake/QelText/QelTextConfig.cmake lib/cmake/QelText/QelTextConfigVersion.cmake \
         include/qeltext.h README.md LICENSE.txt CHANGELOG.md docs/parameters.md \
         docs/text-format.md samples/english.txt samples/english.txt.Tim \
         samples/minimal-host/minimal-host.c samples/minimal-host/CMakeLists.txt; do
    [ -f "$sdk/$f" ] || fail "the SDK lacks $f"
done
# Only what ships: no test programs, and every program with its debug file.
for f in "$sdk"/bin/*.exe; do
    case "$(basename "$f")" in qel_*) fail "the SDK ships a test program: $(basename "$f")" ;; esac
    [ -f "$f.debug" ] || fail "$(basename "$f") has no debug file beside it"
done
cmp -s "$build/bin/QelText.dll" "$sdk/bin/QelText.dll" || fail "the installed DLL is not the built one"
python3 "$here/check_md_links.py" "$sdk" || fail "the SDK's documents have dead links"

# A function-pointer type in the header for each name the DLL exports.
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/{t=1;next} t&&NF==0{t=0} t{print $NF}' \
          <<<"$("$objdump" -p "$sdk/bin/QelText.dll")")
[ "$(wc -w <<<"$exports")" -eq 22 ] || fail "expected 22 exports, found: $exports"
for name in $exports; do
    grep -qE "^typedef .*\(QEL_CALL \*${name}_fn\)\(" "$sdk/include/qeltext.h" ||
        fail "qeltext.h declares no function-pointer type ${name}_fn"
done

example="$work/example"
if ! cmake -S "$sdk/samples/minimal-host" -B "$example" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_PREFIX_PATH="$sdk" -DCMAKE_BUILD_TYPE=Release >"$work-example.log" 2>&1 ||
   ! cmake --build "$example" >>"$work-example.log" 2>&1; then
    cat "$work-example.log"
    fail "the example does not build against the installed SDK"
fi
[ -f "$example/minimal-host.exe" ] || fail "no minimal-host.exe"

# By hand, with the command line of the SDK's README.
byhand="$work/by-hand"
mkdir -p "$byhand"
"${tools}gcc" -Wall -Wextra -Werror -I "$sdk/include" "$sdk/samples/minimal-host/minimal-host.c" \
    -L "$sdk/lib" -lQelText -lgdi32 -o "$byhand/minimal-host.exe" >"$work-by-hand.log" 2>&1 ||
    { cat "$work-by-hand.log"; fail "the example does not build by hand as the README says"; }
grep -qF -- "-gcc -Wall -I SDK/include minimal-host.c -L SDK/lib -lQelText -lgdi32 -o minimal-host.exe" \
    "$sdk/README.md" || fail "the README no longer gives the command line built here"
cmp -s "$sdk/bin/QelText.dll" "$example/QelText.dll" || fail "QelText.dll is not beside the example"
grep -q 'DLL Name: QelText.dll' <<<"$("$objdump" -p "$example/minimal-host.exe")" ||
    fail "the example does not import QelText.dll"
if [ -n "$other" ]; then
    if cmake -S "$sdk/samples/minimal-host" -B "$work/other" -DCMAKE_TOOLCHAIN_FILE="$other" \
            -DCMAKE_PREFIX_PATH="$sdk" >"$work-other.log" 2>&1; then
        fail "find_package accepted the SDK for the other architecture"
    fi
    grep -q 'considered but not accepted' "$work-other.log" ||
        { cat "$work-other.log"; fail "the other architecture failed for another reason"; }
fi
echo "SDK installed, laid out as documented; the example builds against it"
