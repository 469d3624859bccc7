// The layout's state from page to page: the line table it fills and the font, colours and
// offsets that carry over from one page to the next.
#pragma once

#include <cstdint>

#include "platform/Color.h"
#include "platform/FontRecord.h"
#include "render/TextEffects.h"
#include "render/TextLine.h"
#include "render/UnicodeDecoder.h"

namespace qel {

constexpr int kLineTableSize = 128;

struct PageCursor {
    TextLine lineTable[kLineTableSize];
    int32_t lineCount = 0;
    int32_t carryRows = 0;        // rows of a split last line already shown
    int32_t pageTopOffset = 0;    // rows the current page is shifted up by
    int32_t firstLineExtent = 0;  // width of the page's first line
    // MoveLeft's number of steps: how far right the page's lines reach (see PageTravel)
    int32_t moveLeftSteps = 0;
    bool lineContinues = false;   // the next line follows a word-wrap break: no leading spaces
    bool linesCut = false;        // the page's lines are whole text lines that the display cuts
    int32_t currentFontSize = 16;
    ColorValue currentTextColor = 0x0000FFFF;
    ColorValue currentBackColor = 0;
    FontRecord currentFont = defaultFontRecord();
    TextEffects currentEffects;   // "_o", "_h", "_a"; none at the start of a run
    // The text's encoding, read from its mark on the page that starts the file: CodePage, or
    // UTF-8 or UTF-16LE, whose lines the line table holds in UTF-8.
    TextEncoding encoding = TextEncoding::CodePage;
};

}  // namespace qel
