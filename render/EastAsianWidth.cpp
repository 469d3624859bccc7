/*
 * Looks a code point up by binary search in the sorted table of wide ranges.
 */
#include "render/EastAsianWidth.h"

#include <algorithm>

namespace qel {

bool isEastAsianWide(char32_t point) {
    // Below U+1100 nothing is wide.
    if (point < 0x1100) return false;
    const CodePointRanges table = eastAsianWideRanges();
    const CodePointRange* end = table.ranges + table.count;
    // Finds the first range that starts beyond point; only the range before it can hold point, and
    // there is none when the search stops at the first.
    const CodePointRange* r = std::upper_bound(
        table.ranges, end, point, [](char32_t p, const CodePointRange& range) { return p < range.first; });
    return r != table.ranges && point <= (r - 1)->last;
}

}  // namespace qel
