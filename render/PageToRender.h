// What the renderer draws one page from: the title settings as they stood when the page's
// rendering began, the laid-out lines, the display geometry and the layer to fill.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/FontRecord.h"
#include "render/RenderSurface.h"
#include "render/TextLine.h"

namespace qel {

struct TitleSettings {
    bool shown = false;        // the band is drawn at all
    std::string text;
    FontRecord font;
    int32_t fontSize = 0;
    ColorValue color = 0;
    ColorValue backColor = 0;
    bool autoCenter = false;
    int32_t height = 0;        // the band's height as set, possibly out of range
};

struct PageToRender {
    TitleSettings title;
    const TextLine* lines = nullptr;
    int32_t lineCount = 0;       // entries of lines to draw; held within the line table
    int32_t displayWidth = 0;
    int32_t displayHeight = 0;
    int32_t pageTopOffset = 0;   // rows the text area is shifted up by
    // The lines may run far past the display width (line mode 0): the renderer draws only
    // what can show. Otherwise every line fits, give or take a character, and is drawn whole.
    bool cutLines = false;
    // The lines hold UTF-8 (a text with a byte-order mark): drawn with the wide functions and
    // the fallback faces. Otherwise they hold bytes of the ANSI code page.
    bool unicode = false;
    Pixel* pageLayer = nullptr;  // displayWidth x displayHeight, top-down
    // Where the renderer keeps its surface between pages (made, or made anew for another
    // size, as needed); null: a surface for this page alone.
    std::unique_ptr<RenderSurface>* surface = nullptr;
};

}  // namespace qel
