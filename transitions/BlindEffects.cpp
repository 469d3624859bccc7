// The blinds: slats of 16 rows counted from the bottom edge, or 16 columns counted from the
// left edge, all opening together by one row or column per step. Rows above (or columns
// right of) the last whole slat belong to no slat and are never copied.
#include "transitions/PixelCopy.h"

namespace qel {

namespace {
constexpr int32_t kSlat = 16;
}

bool HorizontalBlindsStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    keepInOrder(f);
    if (n < 0 || n >= kSlat) return true;
    const int32_t slats = f.height / kSlat;
    for (int32_t k = 0; k < slats; ++k) copyRows(f, f.height - 1 - kSlat * k - n, 1);
    if (finish) return closeWithFirstPixelCleared(f);
    return n == kSlat - 1;
}

bool VerticalBlindsStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    keepInOrder(f);
    if (n < 0 || n >= kSlat) return true;
    const int32_t slats = f.width / kSlat;
    for (int32_t r = 0; r < f.height; ++r) {
        Pixel* text = f.text + pixelIndex(f, r, 0);
        const Pixel* page = f.page + pixelIndex(f, r, 0);
        for (int32_t k = 0; k < slats; ++k) text[kSlat * k + n] = page[kSlat * k + n];
    }
    if (finish) return closeWithFirstPixelCleared(f);
    return n == kSlat - 1;
}

}  // namespace qel
