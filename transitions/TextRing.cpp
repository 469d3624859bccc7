// Putting a turned text layer back in order.
#include "transitions/TextRing.h"

#include <algorithm>

namespace qel {

// The shifts are zeroed even when no pixels could be moved, so the ring is in order afterwards in
// every case.
void normalizeRing(TextRing& ring, Pixel* text, int32_t width, int32_t height) {
    if (text && width > 0 && height > 0) {
        const size_t w = static_cast<size_t>(width);
        if (ring.rowShift != 0 && ring.ringTop >= 0 && ring.ringTop < height) {
            Pixel* first = text + static_cast<size_t>(ring.ringTop) * w;
            // With height 6, ringTop 2 and rowShift 1, stored row 3 moves to row 2 and stored row
            // 2 goes to row 5.
            std::rotate(first, first + static_cast<size_t>(ring.rowShift) * w,
                        text + static_cast<size_t>(height) * w);
        }
        if (ring.columnShift != 0 && ring.columnShift < width) {
            for (int32_t r = 0; r < height; ++r) {
                Pixel* row = text + static_cast<size_t>(r) * w;
                std::rotate(row, row + ring.columnShift, row + w);
            }
        }
    }
    ring.rowShift = 0;
    ring.columnShift = 0;
}

}  // namespace qel
