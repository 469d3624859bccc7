/*
 * Keeps one-bit masks in rows of machine words and derives widened and shifted masks from them a
 * word at a time. Widening spreads a row sideways step by step, then ORs the spread that fits the
 * round pen into each row above and below. Whole-word work relies on the bits past the width being
 * 0, so the operations that push bits sideways mask the last word again.
 */
#include "render/OutlineMask.h"

#include <algorithm>
#include <cassert>

namespace qel {

namespace {

using Word = BitPlane::Word;
constexpr int kWordBits = BitPlane::kBits;

// The widest row of the round pen at dy rows from its centre: the largest h with
// h^2 + dy^2 <= n^2 + n, which for whole numbers is h^2 + dy^2 < (n + 1/2)^2.
int32_t penHalfWidth(int32_t n, int32_t dy) {
    // For n = 2 the limits at dy = 0, 1, 2 are 6, 5 and 2, giving half widths 2, 2 and 1: a 5 x 5
    // square without its corners.
    const int64_t limit = static_cast<int64_t>(n) * n + n - static_cast<int64_t>(dy) * dy;
    int32_t h = 0;
    while (static_cast<int64_t>(h + 1) * (h + 1) <= limit) ++h;
    return h;
}

// out = in with every set bit spread one column to each side.
void spreadByOne(const Word* in, Word* out, size_t words, Word last) {
    // Neighbouring words lend their edge bits, so a bit at a word boundary spreads across it. in
    // and out must be different rows, since in[w - 1] is read after out[w - 1] is written.
    for (size_t w = 0; w < words; ++w) {
        const Word below = w > 0 ? in[w - 1] >> (kWordBits - 1) : 0;
        const Word above = w + 1 < words ? in[w + 1] << (kWordBits - 1) : 0;
        out[w] = in[w] | (in[w] << 1) | below | (in[w] >> 1) | above;
    }
    if (words > 0) out[words - 1] &= last;
}

}  // namespace

BitPlane::BitPlane(int32_t width, int32_t height) { reset(width, height); }

void BitPlane::reset(int32_t width, int32_t height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    words_ = (static_cast<size_t>(width_) + kWordBits - 1) / kWordBits;
    bits_.assign(words_ * static_cast<size_t>(height_), 0);
    const int tail = width_ % kWordBits;
    // With 64-bit words, width 70 gives 2 words, tail 6 and mask 0x3F. A tail of 0 means a full
    // last word, for which the general formula would give an empty mask.
    last_ = tail == 0 ? ~Word{0} : (Word{1} << tail) - 1;
}

bool BitPlane::rowEmpty(int32_t y) const {
    const Word* r = row(y);
    for (size_t w = 0; w < words_; ++w)
        if (r[w] != 0) return false;
    return true;
}

bool BitPlane::at(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return (row(y)[static_cast<size_t>(x) / kWordBits] >> (x % kWordBits)) & 1u;
}

void BitPlane::set(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    row(y)[static_cast<size_t>(x) / kWordBits] |= Word{1} << (x % kWordBits);
}

void BitPlane::add(const BitPlane& o) {
    // The loop indexes o by this plane's size, so equal sizes are a precondition that only builds
    // with assertions check.
    assert(o.width_ == width_ && o.height_ == height_);
    for (size_t i = 0; i < bits_.size(); ++i) bits_[i] |= o.bits_[i];
}

void widenRowInto(const Word* bits, int32_t y, int32_t n, BitPlane& out, std::vector<Word>& scratch) {
    // half has room for dy from 0 to 64, so a larger n must not get through.
    n = std::clamp(n, 0, 64);
    const size_t words = out.words();
    if (words == 0) return;
    int32_t half[65];
    for (int32_t dy = 0; dy <= n; ++dy) half[dy] = penHalfWidth(n, dy);
    // spread[k]: the row with every bit spread k columns to each side.
    const int32_t widest = half[0];
    scratch.resize(words * (static_cast<size_t>(widest) + 1));
    std::copy(bits, bits + words, scratch.begin());
    // Each spread is made from the one before, so all widths up to the widest cost one pass each.
    // bits must not point into scratch, which the resize above may move.
    for (int32_t k = 1; k <= widest; ++k)
        spreadByOne(&scratch[(static_cast<size_t>(k) - 1) * words], &scratch[static_cast<size_t>(k) * words],
                    words, out.lastWordMask());
    const int32_t top = std::max(y - n, 0);
    const int32_t bottom = std::min(y + n, out.height() - 1);
    for (int32_t t = top; t <= bottom; ++t) {
        const int32_t dy = t > y ? t - y : y - t;
        // The pen is symmetric, so one table serves both directions: for n = 2, rows y - 2 and y +
        // 2 take the row spread by 1, the three between take it spread by 2.
        const Word* from = &scratch[static_cast<size_t>(half[dy]) * words];
        Word* to = out.row(t);
        for (size_t w = 0; w < words; ++w) to[w] |= from[w];
    }
}

void widenRound(const BitPlane& in, int32_t n, BitPlane& out) {
    // out is replaced before in is read, so the two must be different planes.
    out = BitPlane(in.width(), in.height());
    std::vector<Word> scratch;
    for (int32_t y = 0; y < in.height(); ++y)
        if (!in.rowEmpty(y)) widenRowInto(in.row(y), y, std::max(n, 0), out, scratch);
}

void shiftRightDown(const BitPlane& in, int32_t n, BitPlane& out) {
    n = std::max(n, 0);
    out = BitPlane(in.width(), in.height());
    const size_t words = in.words();
    if (words == 0 || n >= in.width()) return;
    const size_t wordShift = static_cast<size_t>(n) / kWordBits;
    const int bitShift = n % kWordBits;
    for (int32_t y = 0; y + n < in.height(); ++y) {
        const Word* from = in.row(y);
        Word* to = out.row(y + n);
        for (size_t w = wordShift; w < words; ++w) {
            const size_t s = w - wordShift;
            Word v = from[s] << bitShift;
            // With 64-bit words, n = 70 is one word and 6 bits. For a whole-word shift the carry
            // is skipped, since shifting by the full word width is undefined.
            if (bitShift != 0 && s > 0) v |= from[s - 1] >> (kWordBits - bitShift);
            to[w] = v;
        }
        to[words - 1] &= in.lastWordMask();
    }
}

}  // namespace qel
