#!/usr/bin/env bash
# A shipped file as support staff meet it: stripped of debug information, which sits in
# FILE.debug beside it, named with its checksum in the file's .gnu_debuglink section, and
# which still turns an address of FUNCTION in the stripped file into its name and a line of
# SOURCE (of some source file when SOURCE is empty).
#   check_debuglink.sh FILE FUNCTION [SOURCE]   (TOOLS=i686-w64-mingw32- or x86_64-w64-mingw32-)
set -euo pipefail
file=$1
function=$2
source=${3:-}
tools=${TOOLS:-i686-w64-mingw32-}
debug="$file.debug"
fail() { echo "FAIL: $(basename "$file"): $*"; exit 1; }
[ -f "$debug" ] || fail "no $(basename "$debug") beside it"

sections=$("${tools}objdump" -h "$file")
if grep -qE ' \.debug_' <<<"$sections"; then fail "not stripped: it holds debug sections"; fi
"${tools}objdump" -h "$debug" | grep -q ' \.debug_info ' || fail "the debug file holds no .debug_info"

# .gnu_debuglink: the debug file's name, zero padding to 4 bytes, its CRC-32.
link=$(mktemp)
copy=$(mktemp)
trap 'rm -f "$link" "$copy"' EXIT
"${tools}objcopy" --dump-section .gnu_debuglink="$link" "$file" "$copy"
python3 - "$link" "$debug" <<'PY' || exit 1
import os, struct, sys, zlib
data = open(sys.argv[1], "rb").read()
name = data.split(b"\0", 1)[0].decode()
want = os.path.basename(sys.argv[2])
if name != want:
    sys.exit(f"FAIL: the debug link names {name!r}, not {want!r}")
crc = struct.unpack("<I", data[-4:])[0] if len(data) >= 8 else None
if crc != zlib.crc32(open(sys.argv[2], "rb").read()):
    sys.exit("FAIL: the debug link's checksum does not match the debug file")
PY

# The code lies where the debug file says it does.
text() { awk '$2 == ".text" {print $3, $4}' <<<"$1"; }
[ "$(text "$sections")" = "$(text "$("${tools}objdump" -h "$debug")")" ] ||
    fail "the .text section moved between the file and its debug file"
address=$("${tools}nm" "$debug" | awk -v f="$function" '$2 == "T" && ($3 == f || $3 == "_" f) && !found {print $1; found = 1}')
[ -n "$address" ] || fail "the debug file has no symbol $function"
where=$("${tools}addr2line" -f -e "$debug" "0x$address")
grep -qx "_\?$function" <<<"$(head -1 <<<"$where")" || fail "0x$address resolves to $where"
line=$(tail -1 <<<"$where")
if [ -n "$source" ]; then
    grep -q "[/\\]$source:[0-9]" <<<"$line" || fail "0x$address resolves to $line, not to $source"
else
    grep -qE '\.(c|cc|cpp):[0-9]+' <<<"$line" || fail "0x$address resolves to no source line: $line"
fi
echo "$(basename "$file"): stripped, $(basename "$debug") linked; 0x$address is $function at ${line##*/}"
