#!/usr/bin/env bash
# The shipped DLL as a host's loader sees it: a PE32 i386 image (or with x86-64, a PE32+
# x86-64 one) whose export table holds exactly the 22 undecorated names (the six
# duration-like ones at one address) and whose imports name only Windows system libraries.
#   check_dll.sh DLL [i386|x86-64]
set -euo pipefail
dll=$1
machine=${2:-i386}
case "$machine" in
    i386) objdump=${OBJDUMP:-i686-w64-mingw32-objdump}; magic=010b ;;
    x86-64) objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}; magic=020b ;;
    *) echo "usage: $0 DLL [i386|x86-64]"; exit 2 ;;
esac
dump=$("$objdump" -p "$dll")
fail() { echo "FAIL: $*"; exit 1; }

grep -q "file format pei-$machine\$" <<<"$dump" || fail "not a PE $machine image"
grep -qE "^Magic[[:space:]]+$magic" <<<"$dump" || fail "optional header magic is not $magic"
grep -qx $'\tDLL' <<<"$dump" || fail "not marked as a DLL"

names=$(awk '/\[Ordinal\/Name Pointer\] Table/{t=1;next} t&&NF==0{t=0} t{print $NF}' <<<"$dump" | sort)
expected=$(printf '%s\n' QEL_Create QEL_Destroy QEL_GetName QEL_GetVersion QEL_SetParams \
    QEL_SetParent QEL_GetNumberOfParams QEL_GetParamName QEL_GetParamType QEL_GetParamValue \
    QEL_SetParamValue QEL_OptionsDialog QEL_Run QEL_Pause QEL_Stop QEL_GetState \
    QEL_GetDuration QEL_GetFrameRate QEL_GetNumberOfFrames QEL_GetRemainingDuration \
    QEL_GetRemainingFrames QEL_GetTimePerFrame | sort)
[ "$names" = "$expected" ] || fail "export names differ:"$'\n'"$(diff <(echo "$expected") <(echo "$names") || true)"

# The six duration-like names share one address: 16 others plus that one.
rvas=$(awk '/Export Address Table -- Ordinal Base/{t=1;next} t&&NF==0{t=0} t&&/Export RVA/{print $(NF-2)}' <<<"$dump")
[ "$(wc -l <<<"$rvas")" -eq 22 ] || fail "expected 22 export addresses"
distinct=$(sort -u <<<"$rvas" | wc -l)
[ "$distinct" -eq 17 ] || fail "expected 17 distinct export addresses, found $distinct"

allowed='^(KERNEL32|USER32|GDI32|COMCTL32|COMDLG32|msvcrt|ADVAPI32)\.dll$'
while read -r lib; do
    grep -qiE "$allowed" <<<"$lib" || fail "imports a non-system DLL: $lib"
done < <(grep 'DLL Name:' <<<"$dump" | awk '{print $3}')
echo "QelText.dll ($machine): 22 exports, 17 addresses, system imports only"
