// The blinds: slats of 16 rows counted from the bottom edge, or 16 columns counted from the
// left edge, all opening together by one row or column per step. When the display is not a
// multiple of 16, the slat at the top (at the right) is narrower: it opens with the others,
// from its own bottom row (left column), and has nothing to open in the steps beyond it.
#include "transitions/PixelCopy.h"

namespace qel {

namespace {
constexpr int32_t kSlat = 16;

// The slats that have a row (column) n across an extent: those with 16k + n < extent.
int32_t slatsReaching(int32_t extent, int32_t n) { return n < extent ? (extent - 1 - n) / kSlat + 1 : 0; }
}  // namespace

bool HorizontalBlindsStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    keepInOrder(f);
    if (n < 0 || n >= kSlat) return true;
    const int32_t slats = slatsReaching(f.height, n);
    for (int32_t k = 0; k < slats; ++k) copyRows(f, f.height - 1 - kSlat * k - n, 1);
    if (finish) return closeWithFirstPixelCleared(f);
    return n == kSlat - 1;
}

bool VerticalBlindsStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    keepInOrder(f);
    if (n < 0 || n >= kSlat) return true;
    const int32_t slats = slatsReaching(f.width, n);
    for (int32_t r = 0; r < f.height; ++r) {
        Pixel* text = f.text + pixelIndex(f, r, 0);
        const Pixel* page = f.page + pixelIndex(f, r, 0);
        for (int32_t k = 0; k < slats; ++k) text[kSlat * k + n] = page[kSlat * k + n];
    }
    if (finish) return closeWithFirstPixelCleared(f);
    return n == kSlat - 1;
}

}  // namespace qel
