// The measuring seam for Unicode texts: the pixel width of code points in a font. The
// wide GDI functions with glyph fallback in the product (GdiWideMeasurer_win32.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/FontRecord.h"

namespace qel {

class WideTextMeasurer {
public:
    virtual ~WideTextMeasurer() = default;
    // Makes the font with this record and cell height the one that width() measures in.
    virtual void selectFont(const FontRecord& font, int32_t height) = 0;
    virtual int32_t width(const char32_t* points, size_t count) = 0;
    // Optional: the widths of all prefixes in one call, widths[i] being exactly
    // width(points, i + 1). False when the measurer cannot give them exactly; callers then
    // measure each prefix with width().
    virtual bool prefixWidths(const char32_t* /*points*/, size_t /*count*/, int32_t* /*widths*/) {
        return false;
    }
};

}  // namespace qel
