// Text for the wide GDI functions: code points as UTF-16 units.
#pragma once

#include <cstddef>
#include <string>

namespace qel {

// Appends a code point as one or two UTF-16 units; values beyond U+10FFFF and surrogate
// codes become U+FFFD.
inline void appendUtf16(std::u16string& out, char32_t point) {
    if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) point = 0xFFFD;
    if (point >= 0x10000) {
        out.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(point));
    }
}

}  // namespace qel
