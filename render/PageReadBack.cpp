// Row sizes and the conversion of a rendered page into pageLayer.
#include "render/PageReadBack.h"

#include <algorithm>

namespace qel {

size_t dibRowBytes(int32_t width, int depth) {
    if (width <= 0 || depth <= 0) return 0;
    return (static_cast<size_t>(width) * depth + 31) / 32 * 4;
}

int32_t clampBand(int32_t band, int32_t displayHeight) {
    return std::clamp(band, 0, std::max(displayHeight, 0));
}

int32_t clampTopOffset(int32_t topOffset) { return std::clamp(topOffset, 0, kRenderMargin); }

void convertReadBack24(const uint8_t* rows, size_t rowBytes, int32_t bitmapWidth,
                       int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer) {
    if (!pageLayer || page.width <= 0 || page.height <= 0) return;
    const size_t w = static_cast<size_t>(page.width);
    const int32_t columns = std::clamp(bitmapWidth, 0, page.width);
    for (int32_t y = 0; y < page.height; ++y) {
        Pixel* out = pageLayer + static_cast<size_t>(y) * w;
        const int64_t source = y < page.band ? y : static_cast<int64_t>(y) + page.topOffset;
        if (!rows || source < 0 || source >= bitmapHeight) {
            std::fill(out, out + w, 0u);
            continue;
        }
        const uint8_t* in = rows + static_cast<size_t>(bitmapHeight - 1 - source) * rowBytes;
        for (int32_t x = 0; x < columns; ++x, in += 3)
            out[x] = (static_cast<Pixel>(in[2]) << 16) | (static_cast<Pixel>(in[1]) << 8) | in[0];
        std::fill(out + columns, out + w, 0u);
    }
}

void copyRenderRows32(const uint32_t* rows, size_t rowPixels, int32_t bitmapWidth,
                      int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer) {
    if (!pageLayer || page.width <= 0 || page.height <= 0) return;
    const size_t w = static_cast<size_t>(page.width);
    const size_t columns = static_cast<size_t>(std::clamp(bitmapWidth, 0, page.width));
    for (int32_t y = 0; y < page.height; ++y) {
        Pixel* out = pageLayer + static_cast<size_t>(y) * w;
        const int64_t source = y < page.band ? y : static_cast<int64_t>(y) + page.topOffset;
        if (!rows || source < 0 || source >= bitmapHeight) {
            std::fill(out, out + w, 0u);
            continue;
        }
        const uint32_t* in = rows + static_cast<size_t>(source) * rowPixels;
        for (size_t x = 0; x < columns; ++x) out[x] = in[x] & 0x00FFFFFFu;
        std::fill(out + columns, out + w, 0u);
    }
}

}  // namespace qel
