// The collectors of the next line of a page, from line.next on. Both read the text through
// the page's decoder in units, so a line is never cut inside a character or an escape.
#pragma once

#include <cstdint>
#include <string>

#include "render/CollectedLine.h"
#include "render/LineMeasurer.h"
#include "render/LineMode.h"
#include "render/TextDecoder.h"

namespace qel {

// What the collectors of one page read and measure with.
struct LineSource {
    const std::string& text;
    const TextDecoder& decoder;
    LineMeasurer& measurer;
    int32_t displayWidth;
};

// Modes 0 to 2, and the control lines of the word-wrap modes (as mode 1 or 2): the line ends
// at an LF (in mode 2 only a control line's), or in modes 1 and 2 before the unit that
// overflows the width, with the escapes right before it; a control line the width ends is
// still read up to its LF. Where the code page has no lead bytes, two bytes >= 0x80 in a row
// stay together. (CharacterLines.cpp)
void collectCharacterLine(const LineSource& source, LineMode mode, CollectedLine& line);

// The word-wrap modes 3 and 4: a line too wide breaks where wordBreak says, and the next line
// then drops its leading spaces. (WordLines.cpp)
void collectWordLine(const LineSource& source, LineMode mode, CollectedLine& line);

}  // namespace qel
