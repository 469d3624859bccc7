// Row and column copies from the page into the shown text, shared by the effects.
#pragma once

#include <cstring>

#include "transitions/Effects.h"

namespace qel {

inline size_t pixelIndex(const TransitionFrame& f, int32_t row, int32_t column) {
    return static_cast<size_t>(row) * static_cast<size_t>(f.width) + static_cast<size_t>(column);
}

inline void copyRows(const TransitionFrame& f, int32_t firstRow, int32_t rows) {
    if (rows <= 0) return;
    std::memcpy(f.text + pixelIndex(f, firstRow, 0), f.page + pixelIndex(f, firstRow, 0),
                static_cast<size_t>(rows) * static_cast<size_t>(f.width) * sizeof(Pixel));
}

inline void copyColumn(const TransitionFrame& f, int32_t column) {
    for (int32_t r = 0; r < f.height; ++r) f.text[pixelIndex(f, r, column)] = f.page[pixelIndex(f, r, column)];
}

// Effects that copy from the page to the same place in the text see the text in order.
inline void keepInOrder(const TransitionFrame& f) {
    if (f.ring && !f.ring->inOrder()) normalizeRing(*f.ring, f.text, f.width, f.height);
}

// The closing mark of every closing step: the first pixel becomes transparent.
inline bool closeWithFirstPixelCleared(const TransitionFrame& f) {
    if (f.ring)
        f.text[pixelIndex(f, f.ring->physicalRow(0, f.height), f.ring->physicalColumn(0, f.width))] = 0;
    else
        f.text[0] = 0;
    return true;
}

}  // namespace qel
