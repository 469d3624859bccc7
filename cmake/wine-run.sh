#!/usr/bin/env bash
# Runs a Win32 program under Wine with the prefix of the build folder it lives in.
# QEL_WINEPREFIX overrides the prefix; DISPLAY must name a running X server.
set -u
exe=$1; shift
bindir=$(cd "$(dirname "$exe")" && pwd)
export WINEPREFIX=${QEL_WINEPREFIX:-$(dirname "$bindir")/wineprefix}
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$exe" "$@"
