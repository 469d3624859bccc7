// The widths of the lines the layout collects. Where the measurer gives the widths of all
// prefixes at once, the bytes still to come are measured together in one call when a line
// first needs a width, and each later width of the growing line is looked up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FontRecord.h"
#include "render/LineBytes.h"
#include "render/TextMeasurer.h"
#include "render/TextUnits.h"

namespace qel {

class LineMeasurer {
public:
    // measurer may be null: every width is then 0. drawnOnly: the lines are measured without
    // their escapes (the word-wrap modes), so the look-ahead leaves them out too.
    LineMeasurer(TextMeasurer* measurer, bool drawnOnly)
        : measurer_(measurer), drawnOnly_(drawnOnly) {}

    // The width of bytes. ahead reads what the line can still take; null: nothing more
    // joins it, and no look-ahead is measured for it.
    int32_t width(const LineBytes& bytes, const UnitReader* ahead);
    // Selects the font a control line set; the widths measured so far were of another.
    void selectFont(const FontRecord& font, int32_t size);
    // The look-ahead of the next line starts a little longer than this one.
    void linePlaced(size_t bytes) { lastLine_ = bytes; }

private:
    int32_t plainWidth(const LineBytes& bytes);
    void measureAhead(const std::string& bytes, UnitReader rest);

    TextMeasurer* measurer_;
    const bool drawnOnly_;
    std::string ahead_;  // bytes whose prefix widths aheadWidths_ holds
    std::vector<int32_t> aheadWidths_;
    uint64_t aheadVersion_ = 1;    // changes whenever ahead_ does
    size_t lastLine_ = 0;          // bytes of the line placed last
    bool aheadMeasured_ = false;   // false: the measurer gave no prefix widths for them
    bool prefixesOffered_ = true;  // false once the measurer gave none in this font
};

}  // namespace qel
