// Where a laid-out line starts across the display, and how far to the right the lines of a
// page reach, which is how many steps MoveLeft takes to bring the page in.
#pragma once

#include <cstdint>
#include <string>

#include "render/TextCodePage.h"
#include "render/TextEffects.h"
#include "render/TextMeasurer.h"

namespace qel {

// The column a line of this drawn width starts at: 0, half of what the display leaves
// (truncated), or all of it. A line as wide as the display or wider starts at 0.
int32_t alignedX(LineAlign align, int32_t displayWidth, int64_t drawnWidth);

// The width a line draws: its bytes without the colour escapes, each run measured on its own
// and placed behind the one before, as the renderer places them. With trimSpaces the spaces
// at its end are not counted (a word-wrap break leaves them between the lines).
int64_t drawnWidth(const std::string& line, bool trimSpaces, TextMeasurer& measurer,
                   const TextCodePage& codePage);

// How far the page's lines reach: the largest start plus width of its lines with text. On a
// page without any, MoveLeft keeps the number of steps of the page before.
class PageTravel {
public:
    void addLine(int32_t x, int64_t width);
    bool any() const { return any_; }
    // The steps: the reach, and where line feeds are dropped (the lines then run on to the
    // display width) a reach short of the display width with the width added, so that the
    // next page follows the short last line of a text at a display's distance.
    int32_t steps(bool linesRunOn, int32_t displayWidth) const;

private:
    int64_t reach_ = 0;
    bool any_ = false;
};

}  // namespace qel
