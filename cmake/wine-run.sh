#!/usr/bin/env bash
# Runs a Windows program under Wine with the prefix of the build folder it lives in: a
# 32-bit prefix for an i386 image, a 64-bit one for an x86-64 image.
# QEL_WINEPREFIX overrides the prefix; DISPLAY must name a running X server.
set -u
exe=$1; shift
bindir=$(cd "$(dirname "$exe")" && pwd)
export WINEPREFIX=${QEL_WINEPREFIX:-$(dirname "$bindir")/wineprefix}
# A prefix that exists already has its architecture; a new one gets the program's, read
# from the machine field of its PE header (0x8664 is x86-64).
if [ -f "$WINEPREFIX/system.reg" ]; then
    unset WINEARCH
else
    pe=$(od -An -tu4 -j60 -N4 "$exe" 2>/dev/null | tr -d ' ')
    machine=$(od -An -tx2 -j$((${pe:-0} + 4)) -N2 "$exe" 2>/dev/null | tr -d ' ')
    if [ "$machine" = 8664 ]; then export WINEARCH=win64; else export WINEARCH=win32; fi
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$exe" "$@"
