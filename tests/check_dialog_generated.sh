#!/usr/bin/env bash
# The dialog's resource script and control ids are written by dialog/QelTextDialogRc.py:
# writes them afresh and fails when the checked-in copies differ from what the tables say.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/dialog/QelTextDialogRc.py" "$out"
status=0
for f in QelTextDialog.rc ControlIds.h; do
    if ! cmp -s "$out/$f" "$root/dialog/$f"; then
        echo "FAIL: dialog/$f differs from what dialog/QelTextDialogRc.py writes; run it and commit both files:"
        diff -u "$root/dialog/$f" "$out/$f" | head -20 || true
        status=1
    fi
done
[ $status -eq 0 ] && echo "dialog/QelTextDialog.rc and dialog/ControlIds.h match their tables"
exit $status
