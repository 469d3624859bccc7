// One laid-out line of the current page: filled by the layout, drawn by the renderer.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/FontRecord.h"

namespace qel {

using ColorValue = uint32_t;  // 0x00BBGGRR, red in the low byte
using Pixel = uint32_t;       // 0x00RRGGBB, in memory blue, green, red, 0

struct TextLine {
    int32_t x = 0;
    int32_t y = -1;          // top of the text cell in render-bitmap rows; -1 outside the page
    int32_t fontSize = 0;
    ColorValue textColor = 0;
    ColorValue backColor = 0;
    FontRecord font;
    std::string text;        // the line's bytes, colour escapes included, no CR or LF
};

// Colour value 0x00BBGGRR to pixel 0x00RRGGBB (red and blue change places, bits 24-31 drop).
constexpr Pixel colorToPixel(ColorValue c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace qel
