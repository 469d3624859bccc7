// One laid-out line of the current page: filled by the layout, drawn by the renderer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/FontRecord.h"
#include "render/TextEffects.h"

namespace qel {

struct TextLine {
    int32_t x = 0;           // where the line starts: 0, or as its alignment puts it
    int32_t y = -1;          // top of the text cell in render-bitmap rows; -1 outside the page
    int32_t fontSize = 0;
    ColorValue textColor = 0;
    ColorValue backColor = 0;
    FontRecord font;
    std::string text;        // the line's bytes, colour escapes included, no CR or LF
    TextEffects effects;     // outline, shadow and alignment it was laid out with
};

}  // namespace qel
