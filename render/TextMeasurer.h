// The seam through which layout measures text: the pixel width of byte strings in a font.
// GDI in the product, a fixed-width stand-in in native tests and fuzzers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/FontRecord.h"

namespace qel {

// Pixel width of byte strings in one font at a time. One measurer lives for one layout
// call and owns whatever platform objects it needs for that call.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Makes the font with this record and cell height the one that width() measures in.
    virtual void selectFont(const FontRecord& font, int32_t height) = 0;
    virtual int32_t width(const char* bytes, size_t count) = 0;
    // Optional: the widths of all prefixes of a byte string in one call, widths[i] being
    // exactly width(bytes, i + 1) for every i below count. False when the measurer cannot
    // give them exactly for these bytes; callers then measure each prefix with width().
    virtual bool prefixWidths(const char* /*bytes*/, size_t /*count*/, int32_t* /*widths*/) {
        return false;
    }
};

}  // namespace qel
