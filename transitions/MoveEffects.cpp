// Instant, MoveUp and MoveLeft: the page replaces the shown text at once, rises in from the
// bottom edge under a fixed title band, or pushes in from the right edge.
#include <cstring>

#include "transitions/PixelCopy.h"

namespace qel {

bool InstantStep(const TransitionFrame& f, int32_t, int32_t) {
    copyRows(f, 0, f.height);
    return true;
}

bool MoveUpStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    const int32_t title = f.titleRows;
    const int32_t steps = f.height - title;
    if (n < 0 || n >= steps) return true;

    copyRows(f, 0, title);
    // Text rows title+1 .. H-1 move up by one row; the overlapping copy goes upwards.
    const int32_t moving = f.height - 1 - title;
    if (moving > 0)
        std::memmove(f.text + pixelIndex(f, title, 0), f.text + pixelIndex(f, title + 1, 0),
                     static_cast<size_t>(moving) * static_cast<size_t>(f.width) * sizeof(Pixel));
    if (finish) return closeWithFirstPixelCleared(f);

    std::memcpy(f.text + pixelIndex(f, f.height - 1, 0), f.page + pixelIndex(f, title + n, 0),
                static_cast<size_t>(f.width) * sizeof(Pixel));
    return n >= steps - 1;
}

bool MoveLeftStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    const int32_t w = f.width;
    const bool pageColumn = !finish && n >= 0 && n < w;
    for (int32_t r = 0; r < f.height; ++r) {
        Pixel* row = f.text + pixelIndex(f, r, 0);
        std::memmove(row, row + 1, static_cast<size_t>(w - 1) * sizeof(Pixel));
        row[w - 1] = pageColumn ? f.page[pixelIndex(f, r, n)] : 0;
    }
    if (finish) return closeWithFirstPixelCleared(f);
    return n >= f.extent - 1;
}

}  // namespace qel
