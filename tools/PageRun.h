// A playback of the real plug-in instance (layout, rendering, transitions, composition) on a
// clock of its own: every tick's sleep only moves the clock on, so a whole text plays in a
// moment. The frame presented when a page's transition completes is the page as the
// display shows it. The platform's measuring and rendering are those of the build (GDI in
// the Windows build); only time and presentation are replaced.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Color.h"

namespace qeltool {

struct RunSettings {
    int width = 400;
    int height = 400;
    unsigned frameInterval = 1;
    std::vector<std::pair<std::string, std::string>> params;  // name, value, as the host sets them
    size_t maxPages = 500;  // a text that never ends (empty pages) stops here
    bool keepFrames = true;
};

struct ShownPage {
    std::vector<qel::Pixel> pixels;  // width x height, top-down, 0x00RRGGBB; empty unless kept
    int32_t steps = 0;               // transition steps that brought the page in
    int32_t firstLineExtent = 0;     // the layout's width of the page's first line
};

struct RunResult {
    int width = 0;
    int height = 0;
    std::vector<ShownPage> pages;
    int32_t closingSteps = 0;   // steps after the last page (capped for effects that never close)
    bool reachedEnd = false;    // the text came to its end (false: stopped at maxPages)
    std::string error;          // one line when the run could not be made
};

RunResult runPages(const RunSettings& settings);

}  // namespace qeltool
