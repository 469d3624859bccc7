// How the rows and columns of the shown text lie in textLayer. MoveUp and MoveLeft do not
// move the whole text area each step: they turn it as a ring and write the one row or
// column that enters. Rows from ringTop down rotate by rowShift, every row's columns by
// columnShift; the logical pixel (r, c) is stored at (physicalRow(r), physicalColumn(c)).
// At most one of the two shifts is other than 0. Everything that reads textLayer as a
// picture goes through this mapping; effects other than the two moves first put the layer
// back in order (normalizeRing), so they see it as before.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Color.h"

namespace qel {

struct TextRing {
    int32_t ringTop = 0;      // first row of the rotating rows (the title band lies above)
    int32_t rowShift = 0;     // 0 .. height - ringTop - 1
    int32_t columnShift = 0;  // 0 .. width - 1

    bool inOrder() const { return rowShift == 0 && columnShift == 0; }

    int32_t physicalRow(int32_t r, int32_t height) const {
        if (rowShift == 0 || r < ringTop) return r;
        const int32_t rows = height - ringTop;
        const int32_t i = r - ringTop + rowShift;
        return ringTop + (i >= rows ? i - rows : i);
    }
    int32_t physicalColumn(int32_t c, int32_t width) const {
        if (columnShift == 0) return c;
        const int32_t i = c + columnShift;
        return i >= width ? i - width : i;
    }
};

// Moves the pixels of a width x height layer so that the ring is in order again and
// resets its shifts. Costs one pass over the rotated part; nothing when it is in order.
void normalizeRing(TextRing& ring, Pixel* text, int32_t width, int32_t height);

// The logical pixel (r, c) of the text.
inline Pixel ringPixel(const TextRing& ring, const Pixel* text, int32_t width, int32_t height,
                       int32_t r, int32_t c) {
    return text[static_cast<size_t>(ring.physicalRow(r, height)) * static_cast<size_t>(width) +
                static_cast<size_t>(ring.physicalColumn(c, width))];
}

}  // namespace qel
