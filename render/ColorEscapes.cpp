// The colour-escape splitter.
#include "render/ColorEscapes.h"

#include <cstddef>

namespace qel {

namespace {

constexpr char kBackslash = '\\';
constexpr size_t kColorDigits = 9;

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

bool nineDigitsAt(const std::string& s, size_t at) {
    if (s.size() - at < kColorDigits) return false;
    for (size_t i = at; i < at + kColorDigits; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Three decimal digits as a colour component, taken modulo 256.
uint32_t component(const std::string& s, size_t at) {
    const uint32_t value = (s[at] - '0') * 100u + (s[at + 1] - '0') * 10u + (s[at + 2] - '0');
    return value % 256u;
}

// The escape that starts at `at` (just behind a backslash): sets the colour and returns the
// number of bytes it takes up, or 0 when the bytes there are no escape.
size_t applyEscape(const std::string& s, size_t at, ColorValue& color) {
    if (at >= s.size()) return 0;
    switch (s[at]) {
        case 'r': case 'R': color = 0x000000FF; return 1;
        case 'g': case 'G': color = 0x0000FF00; return 1;
        case 'b': case 'B': color = 0x00FF0000; return 1;
        case 'y': case 'Y': color = 0x0000FFFF; return 1;
        case 'c': case 'C':
            if (!nineDigitsAt(s, at + 1)) return 0;
            color = component(s, at + 1) + component(s, at + 4) * 256u +
                    component(s, at + 7) * 65536u;
            return 1 + kColorDigits;
        default: return 0;
    }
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
