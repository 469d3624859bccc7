#!/usr/bin/env bash
# The virtual screen of the test and demo scripts is one that no other server holds: a
# decoy server that listens only on its abstract socket and whose lock file is gone (as one
# in a container with a /tmp of its own looks from here) is never joined.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 0; }
numfile=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -nolisten unix 3>"$numfile" >/dev/null 2>&1 &
decoy=$!
trap 'kill $decoy 2>/dev/null; rm -f "$numfile"' EXIT
for _ in $(seq 1 100); do [ -s "$numfile" ] && break; sleep 0.05; done
n=$(head -n 1 "$numfile")
[ -n "$n" ] || { echo "FAIL: the decoy server did not start"; exit 1; }
rm -f "/tmp/.X$n-lock"
# shellcheck source=scripts/wine-session.sh
source "$root/scripts/wine-session.sh"
unset DISPLAY
qel_xvfb_start || { echo "FAIL: no virtual screen started"; exit 1; }
ours=$QEL_XVFB_PID
trap 'kill $decoy $ours 2>/dev/null; rm -f "$numfile"' EXIT
if [ "$DISPLAY" = ":$n" ]; then echo "FAIL: joined the decoy's display :$n"; exit 1; fi
qel_xvfb_alive || { echo "FAIL: our server is not up"; exit 1; }
kill "$ours"; wait "$ours" 2>/dev/null
if qel_xvfb_alive; then echo "FAIL: a server that ended still counts as up"; exit 1; fi
echo "decoy on :$n, ours on $DISPLAY: passed"
