// Colour values as the settings hold them and pixels as the layers hold them.
#pragma once

#include <cstdint>

namespace qel {

using ColorValue = uint32_t;  // 0x00BBGGRR, red in the low byte
using Pixel = uint32_t;       // 0x00RRGGBB, in memory blue, green, red, 0

// Colour value 0x00BBGGRR to pixel 0x00RRGGBB (red and blue change places, bits 24-31 drop).
constexpr Pixel colorToPixel(ColorValue c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace qel
