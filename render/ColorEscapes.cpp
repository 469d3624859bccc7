// The colour-escape splitter.
#include "render/ColorEscapes.h"

#include <cstddef>

#include "render/ColorCodes.h"

namespace qel {

namespace {

constexpr char kBackslash = '\\';

// Index of the first backslash at or after start that begins a character, or npos.
size_t findBackslash(const std::string& s, size_t start, const LeadBytePredicate& isLeadByte) {
    size_t i = start;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        if (isLeadByte(b)) {
            i += 2;  // the byte after a lead byte belongs to its character
            continue;
        }
        if (s[i] == kBackslash) return i;
        ++i;
    }
    return std::string::npos;
}

// The escape that starts at `at` (just behind a backslash): sets the colour and returns the
// number of bytes it takes up, or 0 when the bytes there are no escape.
size_t applyEscape(const std::string& s, size_t at, ColorValue& color) {
    if (at >= s.size()) return 0;
    if (s[at] == 'c' || s[at] == 'C') {
        if (!parseNineDigitColor(s.data() + at + 1, s.size() - at - 1, color)) return 0;
        return 1 + kColorDigits;
    }
    return letterColor(s[at], color) ? 1 : 0;
}

}  // namespace

std::vector<DrawnSegment> splitColorEscapes(const std::string& line, ColorValue lineColor,
                                            const LeadBytePredicate& isLeadByte) {
    std::vector<DrawnSegment> segments;
    ColorValue color = lineColor;
    size_t start = 0;  // start of the rest of the line still to draw
    for (;;) {
        const size_t slash = findBackslash(line, start, isLeadByte);
        const size_t end = slash == std::string::npos ? line.size() : slash;
        if (end > start) segments.push_back({line.substr(start, end - start), color});
        if (slash == std::string::npos) break;
        start = slash + 1;
        start += applyEscape(line, start, color);
    }
    return segments;
}

}  // namespace qel
