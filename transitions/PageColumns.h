// A few columns of the page, stored column after column. MoveLeft reads one page column a
// step; read straight from the page, its pixels lie a row apart and each one costs a page
// walk on a large display. The block of kColumns columns that holds the wanted column is
// copied here once, and the steps that follow read their column from it in one run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Color.h"

namespace qel {

class PageColumns {
public:
    static constexpr int32_t kColumns = 16;

    // Column `column` of the width x height page, top to bottom, or nullptr when no block
    // could be kept (the caller then reads the page itself). The block is copied again
    // when the column lies outside it, when the page or its size differ, after forget(),
    // and when `fresh` is set (the first step of a move).
    const Pixel* column(const Pixel* page, int32_t width, int32_t height, int32_t column,
                        bool fresh);

    // The page's pixels changed: the next request copies its block again.
    void forget() { page_ = nullptr; }

private:
    std::vector<Pixel> block_;  // kColumns runs of height pixels
    const Pixel* page_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t first_ = 0;  // the page column of the block's first run
    int32_t count_ = 0;  // runs copied
};

}  // namespace qel
