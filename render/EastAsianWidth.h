// The East Asian Width of characters, as far as the layout asks for it: whether a
// character is Wide or Fullwidth (it takes two cells in East Asian typography, and a line
// end next to it is no space between words).
#pragma once

#include <cstddef>

namespace qel {

struct CodePointRange {
    char32_t first, last;
};

struct CodePointRanges {
    const CodePointRange* ranges;
    size_t count;
};

// The W and F code points as sorted, disjoint ranges (generated from the Unicode
// Character Database).
CodePointRanges eastAsianWideRanges();

// True when the code point's East Asian Width is W or F.
bool isEastAsianWide(char32_t point);

}  // namespace qel
