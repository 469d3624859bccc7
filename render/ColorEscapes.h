// In-line colour escapes: a backslash followed by r, g, b or y (either case), or by c and
// nine digits RRRGGGBBB, changes the text colour for the rest of the line. The splitter turns
// a line's bytes into the runs that are drawn one after another, each with its colour.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"

namespace qel {

struct DrawnSegment {
    std::string bytes;
    ColorValue color = 0;

    bool operator==(const DrawnSegment& other) const {
        return bytes == other.bytes && color == other.color;
    }
};

// True when the byte opens a double-byte character in the code page of the text.
using LeadBytePredicate = std::function<bool(uint8_t)>;

// Splits the line into the non-empty runs to draw, left to right with no gap, starting in
// lineColor. The backslash is searched character by character, so the trail byte of a
// double-byte character is never taken for one. Every backslash vanishes; an escape letter
// (with the nine digits of c) vanishes with it; any other byte behind it stays as text.
std::vector<DrawnSegment> splitColorEscapes(const std::string& line, ColorValue lineColor,
                                            const LeadBytePredicate& isLeadByte);

}  // namespace qel
