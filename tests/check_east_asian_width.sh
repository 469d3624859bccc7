#!/usr/bin/env bash
# render/EastAsianWidthTable.cpp is written by scripts/gen-east-asian-width.py from the
# Unicode Character Database that Debian's unicode-data installs: writes it afresh and
# fails when the checked-in copy differs. Skipped (77) without the database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source=/usr/share/unicode/EastAsianWidth.txt
if [ ! -f "$source" ]; then
    echo "SKIP: $source is missing (scripts/bootstrap.sh installs unicode-data)"
    exit 77
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
python3 "$root/scripts/gen-east-asian-width.py" "$source" "$out"
if ! cmp -s "$out" "$root/render/EastAsianWidthTable.cpp"; then
    echo "FAIL: render/EastAsianWidthTable.cpp differs from what scripts/gen-east-asian-width.py writes; run it and commit the file:"
    diff -u "$root/render/EastAsianWidthTable.cpp" "$out" | head -20 || true
    exit 1
fi
echo "render/EastAsianWidthTable.cpp matches $source"
