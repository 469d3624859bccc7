// Copying a block of page columns into runs.
#include "transitions/PageColumns.h"

#include <algorithm>
#include <new>

namespace qel {

// Answers from the held block when it can, otherwise copies the block around the column first. The
// pointer is good until the next call that copies a block.
const Pixel* PageColumns::column(const Pixel* page, int32_t width, int32_t height,
                                 int32_t column, bool fresh) {
    if (!page || width <= 0 || height <= 0 || column < 0 || column >= width) return nullptr;
    const bool held = !fresh && page == page_ && width == width_ && height == height_ &&
                      column >= first_ && column < first_ + count_;
    if (!held) {
        const size_t rows = static_cast<size_t>(height);
        try {
            if (block_.size() != rows * kColumns) block_.assign(rows * kColumns, 0);
        } catch (const std::bad_alloc&) {
            block_.clear();
            // Without a page the next call cannot take the emptied block for a held one.
            page_ = nullptr;
            return nullptr;
        }
        // Blocks start at multiples of 16: column 37 of a page 40 wide gives first_ 32 and count_
        // 8, and its run is number 5.
        first_ = column / kColumns * kColumns;
        count_ = std::min(kColumns, width - first_);
        const size_t stride = static_cast<size_t>(width);
        const Pixel* in = page + static_cast<size_t>(first_);
        for (size_t r = 0; r < rows; ++r, in += stride)
            for (int32_t k = 0; k < count_; ++k) block_[static_cast<size_t>(k) * rows + r] = in[k];
        page_ = page;
        width_ = width;
        height_ = height;
    }
    return block_.data() + static_cast<size_t>(column - first_) * static_cast<size_t>(height);
}

}  // namespace qel
