/*
 * Works out what a line draws, the column it starts at and how far right the lines of a page end.
 * Sums are kept in 64 bits and clamped to 32 only when a column or step count is returned, so very
 * wide lines cannot wrap round to negative values.
 */
#include "render/LinePlacement.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "render/ColorEscapes.h"

namespace qel {

namespace {

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t alignedX(LineAlign align, int32_t displayWidth, int64_t drawnWidth) {
    // On a display of 100 a line of 75 leaves 25: centred it starts at 12, right-aligned at 25.
    const int64_t room = static_cast<int64_t>(displayWidth) - drawnWidth;
    if (room <= 0) return 0;
    switch (align) {
        case LineAlign::Center: return clampToInt32(room / 2);
        case LineAlign::Right: return clampToInt32(room);
        case LineAlign::Left: break;
    }
    return 0;
}

int64_t drawnWidth(const std::string& line, bool trimSpaces, TextMeasurer& measurer,
                   const TextCodePage& codePage) {
    std::vector<DrawnSegment> runs = splitColorEscapes(
        line, 0, [&codePage](uint8_t b) { return codePage.isLeadByte(b); });
    // Colour escapes can split the spaces at the end over several runs, so a run of spaces alone
    // is dropped and the one before it trimmed in turn. A line of nothing but spaces ends with
    // width 0.
    if (trimSpaces) {
        while (!runs.empty()) {
            std::string& last = runs.back().bytes;
            const size_t kept = last.find_last_not_of(' ');
            if (kept != std::string::npos) {
                last.resize(kept + 1);
                break;
            }
            runs.pop_back();
        }
    }
    int64_t width = 0;
    for (const DrawnSegment& run : runs) width += measurer.width(run.bytes.data(), run.bytes.size());
    return width;
}

void PageTravel::addLine(int32_t x, int64_t width) {
    const int64_t reach = static_cast<int64_t>(x) + width;
    // The first line sets the reach outright instead of being compared with the initial 0.
    reach_ = any_ ? std::max(reach_, reach) : reach;
    any_ = true;
}

int32_t PageTravel::steps(bool linesRunOn, int32_t displayWidth) const {
    // On a display of 200 a reach of 150 gives 350 steps when lines run on, otherwise 150; a reach
    // of 200 stays 200 either way.
    return clampToInt32(linesRunOn && reach_ < displayWidth ? displayWidth + reach_ : reach_);
}

}  // namespace qel
