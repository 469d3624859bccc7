// Masks of one bit per pixel, and the two ways an outline and a shadow are made from the
// mask of the drawn text: widened by a round pen, and moved right and down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qel {

// width x height bits, each row in whole machine words (64 or 32 bits): bit b of word w of
// a row is column kBits w + b. The bits of the last word beyond the width stay 0.
class BitPlane {
public:
    using Word = uintptr_t;
    static constexpr int kBits = static_cast<int>(sizeof(Word) * 8);

    BitPlane() = default;
    BitPlane(int32_t width, int32_t height);
    // Made width x height and cleared, keeping the memory it has.
    void reset(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    size_t words() const { return words_; }  // per row

    Word* row(int32_t y) { return bits_.data() + static_cast<size_t>(y) * words_; }
    const Word* row(int32_t y) const { return bits_.data() + static_cast<size_t>(y) * words_; }
    bool rowEmpty(int32_t y) const;

    bool at(int32_t x, int32_t y) const;
    void set(int32_t x, int32_t y);
    // The mask of the last word of a row: the bits that lie inside the width.
    Word lastWordMask() const { return last_; }

    // Every bit of o set here too.
    void add(const BitPlane& o);

private:
    int32_t width_ = 0, height_ = 0;
    size_t words_ = 0;
    Word last_ = 0;
    std::vector<Word> bits_;
};

// The bits within n + 1/2 pixels of a set bit of in (centre to centre): in widened by a
// round pen, n from 0 (in itself) to 8; n = 1 is the 3 x 3 square. What falls outside the
// plane is dropped. out is made the size of in.
void widenRound(const BitPlane& in, int32_t n, BitPlane& out);

// The same for one row of a mask, as row y of out's plane (out.words() words): its bits
// widened are added to out, rows outside it dropped. scratch is kept between calls.
void widenRowInto(const BitPlane::Word* bits, int32_t y, int32_t n, BitPlane& out,
                  std::vector<BitPlane::Word>& scratch);

// in moved n pixels right and n down (n >= 0); what leaves the plane is dropped. out is
// made the size of in.
void shiftRightDown(const BitPlane& in, int32_t n, BitPlane& out);

}  // namespace qel
