// Row sizes and the conversion of a rendered page into pageLayer.
#include "render/PageReadBack.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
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
    // Both loops share x: the four-pixel loop stops at the last whole group and the plain loop
    // finishes the row, so n = 10 gives 8 pixels and then 2. Without SSE2 the plain loop does all
    // of them.
    size_t x = 0;
#if QEL_READBACK_SSE2
    const __m128i mask = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= n; x += 4) {
        // The unaligned loads and stores let in and out start at any pixel, not just on 16-byte
        // boundaries.
        __m128i* source = reinterpret_cast<__m128i*>(in + x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_and_si128(_mm_loadu_si128(source), mask));
        // Must stay after the load above, or the pixels would be lost before they are copied.
        if (clear) _mm_storeu_si128(source, zero);
    }
#endif
    for (; x < n; ++x) {
        out[x] = in[x] & 0x00FFFFFFu;
        if (clear) in[x] = 0;
    }
}

// Every row of pageLayer: display row Y shows bitmap row Y inside the band and Y + topOffset
// below it. fill(out, columns, source) writes the first columns pixels of the row from
// bitmap row source; the rest of the row, and a row whose source lies outside the bitmap
// (or that has no rows at all), become 0.
template <typename Fill>
void eachPageRow(const PageGeometry& page, bool haveRows, int32_t bitmapWidth,
                 int32_t bitmapHeight, Pixel* pageLayer, Fill fill) {
    if (!pageLayer || page.width <= 0 || page.height <= 0) return;
    const size_t w = static_cast<size_t>(page.width);
    const size_t columns = static_cast<size_t>(std::clamp(bitmapWidth, 0, page.width));
    for (int32_t y = 0; y < page.height; ++y) {
        Pixel* out = pageLayer + static_cast<size_t>(y) * w;
        // With band 20 and topOffset 30, display row 19 shows bitmap row 19 and display row 20
        // shows row 50; rows 20 to 49 are not shown. The sum is 64-bit so that it cannot overflow.
        const int64_t source = y < page.band ? y : static_cast<int64_t>(y) + page.topOffset;
        if (!haveRows || source < 0 || source >= bitmapHeight) {
            std::fill(out, out + w, 0u);
            continue;
        }
        fill(out, columns, static_cast<size_t>(source));
        std::fill(out + columns, out + w, 0u);
    }
}

void copyRows32(uint32_t* rows, size_t rowPixels, int32_t bitmapWidth, int32_t bitmapHeight,
                const PageGeometry& page, Pixel* pageLayer, bool clear, const RowFinish& finish) {
    // Checked here as well as in eachPageRow: std::clamp needs an upper bound that is not below 0,
    // and the clearing loop at the end must not run for an empty page.
    if (!pageLayer || page.width <= 0 || page.height <= 0) return;
    const size_t columns = static_cast<size_t>(std::clamp(bitmapWidth, 0, page.width));
    // One flag per bitmap row, set once the row is copied and cleared. Without clear or without
    // rows it stays empty, which turns the last loop into a no-op.
    std::vector<char> read(clear && rows ? static_cast<size_t>(std::max(bitmapHeight, 0)) : 0, 0);
    eachPageRow(page, rows != nullptr, bitmapWidth, bitmapHeight, pageLayer,
                [&](Pixel* out, size_t n, size_t source) {
                    // Clearing while copying relies on no bitmap row being shown twice, since a
                    // second read would find black. A topOffset of 0 or more ensures this, as the
                    // source row then rises with every display row.
                    copyRow(rows + source * rowPixels, out, n, clear);
                    if (clear) read[source] = 1;
                    // By now the bitmap row may already be black, so finish has to work on out.
                    if (finish) finish(static_cast<int32_t>(source), out, static_cast<int32_t>(n));
                });
    // Clears what the page did not show: the rows hidden by the shift and those below the last one
    // shown.
    for (size_t r = 0; r < read.size(); ++r)
        if (!read[r]) std::memset(rows + r * rowPixels, 0, columns * sizeof(uint32_t));
}

}  // namespace

size_t dibRowBytes(int32_t width, int depth) {
    if (width <= 0 || depth <= 0) return 0;
    // Rounds the bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, hence 4 words or
    // 16 bytes.
    return (static_cast<size_t>(width) * depth + 31) / 32 * 4;
}

int32_t clampBand(int32_t band, int32_t displayHeight) {
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires.
    return std::clamp(band, 0, std::max(displayHeight, 0));
}

int32_t clampTopOffset(int32_t topOffset) { return std::clamp(topOffset, 0, kRenderMargin); }

bool renderFrameOf(int32_t displayWidth, int32_t displayHeight, int32_t band,
                   int32_t topOffset, RenderFrame& frame) {
    if (displayWidth <= 0 || displayHeight <= 0) return false;
    // Tested before the additions below, which would otherwise overflow int32_t.
    if (displayWidth > INT32_MAX - kRenderMargin || displayHeight > INT32_MAX - kRenderMargin)
        throw std::bad_alloc();
    frame.width = displayWidth + kRenderMargin;
    frame.height = displayHeight + kRenderMargin;
    frame.geometry.width = displayWidth;
    frame.geometry.height = displayHeight;
    frame.geometry.band = clampBand(band, displayHeight);
    frame.geometry.topOffset = clampTopOffset(topOffset);
    return true;
}

void convertReadBack24(const uint8_t* rows, size_t rowBytes, int32_t bitmapWidth,
                       int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer) {
    eachPageRow(page, rows != nullptr, bitmapWidth, bitmapHeight, pageLayer,
                [&](Pixel* out, size_t n, size_t source) {
                    // Turns the top-down row number into the stored one: in a bitmap of 10 rows,
                    // source 0 is stored row 9.
                    const uint8_t* in =
                        rows + (static_cast<size_t>(bitmapHeight) - 1 - source) * rowBytes;
                    for (size_t x = 0; x < n; ++x, in += 3)
                        out[x] = (static_cast<Pixel>(in[2]) << 16) |
                                 (static_cast<Pixel>(in[1]) << 8) | in[0];
                });
}

void copyRenderRows32(const uint32_t* rows, size_t rowPixels, int32_t bitmapWidth,
                      int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer) {
    // Nothing is written through rows without clear.
    copyRows32(const_cast<uint32_t*>(rows), rowPixels, bitmapWidth, bitmapHeight, page,
               pageLayer, false, nullptr);
}

void takeRenderRows32(uint32_t* rows, size_t rowPixels, int32_t bitmapWidth,
                      int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer,
                      const RowFinish& finish) {
    copyRows32(rows, rowPixels, bitmapWidth, bitmapHeight, page, pageLayer, true, finish);
}

}  // namespace qel
