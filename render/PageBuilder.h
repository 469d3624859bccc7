// Breaks the text read for one page into lines, carries out the control lines among them
// and places the lines on the page, top to bottom, until the page is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/LineBytes.h"  // kMaxLineBytes
#include "render/LineMode.h"
#include "render/PageCursor.h"
#include "render/TextCodePage.h"
#include "render/TextMeasurer.h"
#include "render/UnicodeTextDecoder.h"

namespace qel {

constexpr int32_t kMaxCarryRows = 100;  // the render bitmap's margin below the display

// The settings one page is laid out with, read once when its layout begins.
struct PageSettings {
    LineMode mode = LineMode::Cut;
    int32_t displayWidth = 0;
    int32_t displayHeight = 0;
    int32_t lineSpace = 0;
    int32_t top = 0;             // first row of the text area: the title band's height or 0
    bool splitLastLine = false;  // a last line that does not fit stays on the page, cut
    // The code page of the text; null for a single-byte one with only the ASCII line-break
    // characters. Where it has no lead bytes, modes 1 and 2 keep two bytes >= 0x80 in a row
    // together at a cut, as they always have.
    const TextCodePage* codePage = nullptr;
    // The text's encoding: CodePage, or a Unicode text (its lines then hold UTF-8, see
    // UnicodeTextDecoder.h, and the measurer measures UTF-8).
    TextEncoding encoding = TextEncoding::CodePage;
    // Where the first line starts in the text: behind the mark on the page that starts the file.
    size_t textStart = 0;
    // Unicode texts in mode 4: how the system's code page holds a character.
    CodePageFormOf codePageForm;
};

// Empties every entry of the line table and gives it the cursor's current font and colours.
void resetLineTable(PageCursor& cursor);

// Lays out one page of text into cursor.lineTable (whose entries are already reset) and
// returns the number of bytes of text that its placed lines take up. Sets lineCount,
// carryRows, firstLineExtent and moveLeftSteps, and changes currentFontSize,
// currentTextColor and currentEffects as the control lines say; pageTopOffset is the shift
// the page starts with. measurer may be null: every width then counts as 0.
size_t layOutPage(PageCursor& cursor, const std::string& text, TextMeasurer* measurer,
                  const PageSettings& settings);

}  // namespace qel
