// Row sizes and the conversion of a rendered page into pageLayer.
#include "render/PageReadBack.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#define QEL_READBACK_SSE2 1
#else
#define QEL_READBACK_SSE2 0
#endif

namespace qel {

namespace {

// out = in without its top bytes; then, when clear is set, in = 0.
#if QEL_READBACK_SSE2
__attribute__((target("sse2")))
#endif
void copyRow(uint32_t* in, Pixel* out, size_t n, bool clear) {
    size_t x = 0;
#if QEL_READBACK_SSE2
    const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= n; x += 4) {
        __m128i* source = reinterpret_cast<__m128i*>(in + x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_and_si128(_mm_loadu_si128(source), mask));
        if (clear) _mm_storeu_si128(source, zero);
    }
#endif
    for (; x < n; ++x) {
        out[x] = in[x] & 0x00FFFFFFu;
        if (clear) in[x] = 0;
    }
}

void copyRows32(uint32_t* rows, size_t rowPixels, int32_t bitmapWidth, int32_t bitmapHeight,
                const PageGeometry& page, Pixel* pageLayer, bool clear) {
    if (!pageLayer || page.width <= 0 || page.height <= 0) return;
    const size_t w = static_cast<size_t>(page.width);
    const size_t columns = static_cast<size_t>(std::clamp(bitmapWidth, 0, page.width));
    std::vector<char> read(clear && rows ? static_cast<size_t>(std::max(bitmapHeight, 0)) : 0, 0);
    for (int32_t y = 0; y < page.height; ++y) {
        Pixel* out = pageLayer + static_cast<size_t>(y) * w;
        const int64_t source = y < page.band ? y : static_cast<int64_t>(y) + page.topOffset;
        if (!rows || source < 0 || source >= bitmapHeight) {
            std::fill(out, out + w, 0u);
            continue;
        }
        copyRow(rows + static_cast<size_t>(source) * rowPixels, out, columns, clear);
        std::fill(out + columns, out + w, 0u);
        if (clear) read[static_cast<size_t>(source)] = 1;
    }
    for (size_t r = 0; r < read.size(); ++r)
        if (!read[r]) std::memset(rows + r * rowPixels, 0, columns * sizeof(uint32_t));
}

}  // namespace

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
    // Nothing is written through rows without clear.
    copyRows32(const_cast<uint32_t*>(rows), rowPixels, bitmapWidth, bitmapHeight, page,
               pageLayer, false);
}

void takeRenderRows32(uint32_t* rows, size_t rowPixels, int32_t bitmapWidth,
                      int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer) {
    copyRows32(rows, rowPixels, bitmapWidth, bitmapHeight, page, pageLayer, true);
}

}  // namespace qel
