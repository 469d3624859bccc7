// Masks of one bit per pixel, and the two ways an outline and a shadow are made from the
// mask of the drawn text: widened by a round pen, and moved right and down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qel {

// width x height bits, each row in whole 64-bit words: bit b of word w of a row is column
// 64 w + b. The bits of the last word beyond the width stay 0.
class BitPlane {
public:
    BitPlane() = default;
    BitPlane(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t words() const { return words_; }  // per row

    uint64_t* row(int32_t y) { return bits_.data() + static_cast<size_t>(y) * words_; }
    const uint64_t* row(int32_t y) const { return bits_.data() + static_cast<size_t>(y) * words_; }
    bool rowEmpty(int32_t y) const;

    bool at(int32_t x, int32_t y) const;
    void set(int32_t x, int32_t y);
    // The mask of the last word of a row: the bits that lie inside the width.
    uint64_t lastWordMask() const { return last_; }

    // Every bit of o set here too.
    void add(const BitPlane& o);

private:
    int32_t width_ = 0, height_ = 0;
    size_t words_ = 0;
    uint64_t last_ = 0;
    std::vector<uint64_t> bits_;
};

// The bits within n + 1/2 pixels of a set bit of in (centre to centre): in widened by a
// round pen, n from 0 (in itself) to 8; n = 1 is the 3 x 3 square. What falls outside the
// plane is dropped. out is made the size of in.
void widenRound(const BitPlane& in, int32_t n, BitPlane& out);

// in moved n pixels right and n down (n >= 0); what leaves the plane is dropped. out is
// made the size of in.
void shiftRightDown(const BitPlane& in, int32_t n, BitPlane& out);

}  // namespace qel
