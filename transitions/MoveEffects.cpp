// Instant, MoveUp and MoveLeft: the page replaces the shown text at once, rises in from the
// bottom edge under a fixed title band, or pushes in from the right edge. With a ring the
// moves turn it by one row or column and write only what enters; without one they shift
// the whole text area.
#include <cstring>

#include "transitions/PixelCopy.h"

namespace qel {

namespace {

Pixel* rowAt(const TransitionFrame& f, int32_t row) { return f.text + pixelIndex(f, row, 0); }

// Puts the ring in order unless it already turns the rows below this band.
void ringForRows(const TransitionFrame& f, int32_t title) {
    TextRing& ring = *f.ring;
    if (ring.columnShift != 0 || (ring.rowShift != 0 && ring.ringTop != title))
        normalizeRing(ring, f.text, f.width, f.height);
    ring.ringTop = title;
}

}  // namespace

bool InstantStep(const TransitionFrame& f, int32_t, int32_t) {
    keepInOrder(f);
    copyRows(f, 0, f.height);
    return true;
}

bool MoveUpStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    const int32_t title = f.titleRows;
    const int32_t steps = f.height - title;
    if (n < 0 || n >= steps) return true;

    const size_t rowBytes = static_cast<size_t>(f.width) * sizeof(Pixel);
    if (f.ring) ringForRows(f, title);
    copyRows(f, 0, title);
    int32_t bottom = f.height - 1;  // the stored row that shows the bottom display row
    if (f.ring) {
        // The rows below the band turn up by one: the row that left at the top comes back
        // as the bottom row.
        TextRing& ring = *f.ring;
        const int32_t before = ring.physicalRow(f.height - 1, f.height);
        ring.rowShift = ring.rowShift + 1 >= steps ? 0 : ring.rowShift + 1;
        bottom = ring.physicalRow(f.height - 1, f.height);
        // A closing step leaves the bottom row as it was, now also one row higher.
        if (finish && bottom != before) std::memcpy(rowAt(f, bottom), rowAt(f, before), rowBytes);
    } else {
        // Text rows title+1 .. H-1 move up by one row; the overlapping copy goes upwards.
        const int32_t moving = f.height - 1 - title;
        if (moving > 0)
            std::memmove(rowAt(f, title), rowAt(f, title + 1),
                         static_cast<size_t>(moving) * rowBytes);
    }
    if (finish) return closeWithFirstPixelCleared(f);

    std::memcpy(rowAt(f, bottom), f.page + pixelIndex(f, title + n, 0), rowBytes);
    return n >= steps - 1;
}

bool MoveLeftStep(const TransitionFrame& f, int32_t n, int32_t finish) {
    const int32_t w = f.width;
    const bool pageColumn = !finish && n >= 0 && n < w;
    if (f.ring) {
        TextRing& ring = *f.ring;
        if (ring.rowShift != 0) normalizeRing(ring, f.text, f.width, f.height);
        ring.columnShift = ring.columnShift + 1 >= w ? 0 : ring.columnShift + 1;
        const int32_t last = ring.physicalColumn(w - 1, w);
        // The entering column, from the block of page columns or, without one, the page.
        const Pixel* run =
            pageColumn && f.columns ? f.columns->column(f.page, w, f.height, n, n == 0) : nullptr;
        const Pixel* in = run ? run : f.page + (pageColumn ? n : 0);
        const size_t step = run ? 1 : static_cast<size_t>(w);
        for (int32_t r = 0; r < f.height; ++r)
            f.text[pixelIndex(f, r, last)] = pageColumn ? in[static_cast<size_t>(r) * step] : 0;
    } else {
        for (int32_t r = 0; r < f.height; ++r) {
            Pixel* row = rowAt(f, r);
            std::memmove(row, row + 1, static_cast<size_t>(w - 1) * sizeof(Pixel));
            row[w - 1] = pageColumn ? f.page[pixelIndex(f, r, n)] : 0;
        }
    }
    if (finish) return closeWithFirstPixelCleared(f);
    return n >= f.extent - 1;
}

}  // namespace qel
