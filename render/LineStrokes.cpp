/*
 * Turns a page's drawn text into bit masks and paints outlines and shadows around it while the
 * rows are being copied. prepare sorts the lines into groups with equal strokes, decides which
 * group owns each bitmap row and reads the rows that will not be taken. takeRow then masks a
 * copied row, widens it into its group's outline plane and queues it. strokeRow paints a queued
 * row once the lag_ rows below it are known, and finish paints the remainder. The calls must come
 * in that order, with rows ascending, because a row's mask has to be read before strokes change
 * its pixels.
 */
#include "render/LineStrokes.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "render/OutlineMask.h"
#include "render/PageCursor.h"
#include "render/TextEffects.h"

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#define QEL_STROKES_SSE2 1
#else
#define QEL_STROKES_SSE2 0
#endif

namespace qel {

namespace {

constexpr uint32_t kColourBits = 0x00FFFFFFu;  // the top byte of a bitmap pixel is unused
using Word = BitPlane::Word;
constexpr size_t kWordBits = BitPlane::kBits;

#if QEL_STROKES_SSE2
// All ones in the lanes of the four pixels at p whose colour is 0.
__attribute__((target("sse2"))) inline __m128i emptyLanes(const uint32_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_cmpeq_epi32(_mm_and_si128(v, _mm_set1_epi32(static_cast<int>(kColourBits))),
                           _mm_setzero_si128());
}
#endif

// bits = the pixels of row that are not 0, over columns columns.
#if QEL_STROKES_SSE2
__attribute__((target("sse2")))
#endif
void maskRow(const uint32_t* row, int32_t columns, Word* bits) {
    const size_t n = static_cast<size_t>(columns);
    // Each word is built from 0 and overwrites the old one, and end stops at n, so the bits past
    // the width stay 0 as BitPlane requires.
    for (size_t w = 0; w * kWordBits < n; ++w) {
        const size_t begin = w * kWordBits;
        const size_t end = std::min(n, begin + kWordBits);
        Word word = 0;
        size_t x = begin;
#if QEL_STROKES_SSE2
        // The packs narrow sixteen 32-bit lanes to bytes in pixel order, and the byte mask then
        // has a 1 for each empty pixel, hence the inversion. With 64-bit words and 70 columns, the
        // first word takes four rounds here and the last 6 pixels go through the loop below.
        for (; x + 16 <= end; x += 16) {
            const __m128i low = _mm_packs_epi32(emptyLanes(row + x), emptyLanes(row + x + 4));
            const __m128i high = _mm_packs_epi32(emptyLanes(row + x + 8), emptyLanes(row + x + 12));
            const unsigned empty = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(low, high)));
            word |= static_cast<Word>(~empty & 0xFFFFu) << (x - begin);
        }
#endif
        for (; x < end; ++x)
            if (row[x] & kColourBits) word |= Word{1} << (x - begin);
        bits[w] = word;
    }
}

// The colours of one set's strokes as pixels; nothing else is needed to paint them.
struct StrokeColours {
    Pixel outline = 0;
    Pixel shadow = 0;
};

// Lays one word of outline and shadow bits (never both at one pixel) over the kWordBits
// pixels at out.
#if QEL_STROKES_SSE2
__attribute__((target("sse2"))) void paintWord(Pixel* out, Word outline, Word shadow,
                                               const StrokeColours& colours) {
    // Lane j of bits[k] holds bit 4 k + j: the lanes of four pixels from 32 bits of mask.
    static const struct Bits {
        __m128i of[8];
        __attribute__((target("sse2"))) Bits() {
            for (int k = 0; k < 8; ++k)
                of[k] = _mm_set_epi32(static_cast<int>(8u << (4 * k)), static_cast<int>(4u << (4 * k)),
                                      static_cast<int>(2u << (4 * k)), static_cast<int>(1u << (4 * k)));
        }
    } bits;
    const __m128i outlineColour = _mm_set1_epi32(static_cast<int>(colours.outline));
    const __m128i shadowColour = _mm_set1_epi32(static_cast<int>(colours.shadow));
    for (size_t half = 0; half < kWordBits; half += 32) {
        const uint32_t o = static_cast<uint32_t>(outline >> half);
        const uint32_t s = static_cast<uint32_t>(shadow >> half);
        if ((o | s) == 0) continue;
        const __m128i os = _mm_set1_epi32(static_cast<int>(o));
        const __m128i ss = _mm_set1_epi32(static_cast<int>(s));
        for (size_t k = 0; k < 8; ++k) {
            const __m128i bit = bits.of[k];
            const __m128i inOutline = _mm_cmpeq_epi32(_mm_and_si128(os, bit), bit);
            const __m128i inShadow = _mm_cmpeq_epi32(_mm_and_si128(ss, bit), bit);
            const __m128i paint = _mm_or_si128(_mm_and_si128(inOutline, outlineColour),
                                               _mm_and_si128(inShadow, shadowColour));
            __m128i* at = reinterpret_cast<__m128i*>(out + half + 4 * k);
            // OR is enough to set a colour because the painted pixels had colour 0; lanes outside
            // both masks get 0 and keep their value. The store covers four pixels at once, so all
            // of them must lie inside the row.
            _mm_storeu_si128(at, _mm_or_si128(_mm_loadu_si128(at), paint));
        }
    }
}
#else
void paintWord(Pixel* out, Word outline, Word shadow, const StrokeColours& colours) {
    for (size_t x = 0; x < kWordBits; ++x) {
        if ((outline >> x) & 1u) out[x] |= colours.outline;
        if ((shadow >> x) & 1u) out[x] |= colours.shadow;
    }
}
#endif

// Lines with the same outline and shadow share one mask.
struct StrokeSet {
    Stroke outline;
    Stroke shadow;
    int32_t firstRow = INT32_MAX;  // rows of the bitmap that its lines own
    // Stays -1 when later lines cover all rows of the set or its lines lie outside the plane;
    // prepare then leaves the set out.
    int32_t lastRow = -1;
    int32_t lastLine = -1;         // the latest of its lines that owns a row
    int32_t index = 0;

    int32_t reach() const { return outline.pixels + shadow.pixels; }
};

}  // namespace

// One set's outline, on the rows of the planes, and the colours of its strokes.
struct PageStrokes::Group {
    int32_t index = 0;  // of the set, as groupOfRow_ names it
    int32_t outlinePixels = 0;
    int32_t shadowPixels = 0;
    BitPlane outline;
    StrokeColours colours;
};

PageStrokes::PageStrokes() = default;
// Defined here because destroying the unique_ptrs in groups_ needs the complete Group type, which
// the header only declares.
PageStrokes::~PageStrokes() = default;

PageStrokes::PageStrokes(const uint32_t* pixels, size_t rowPixels, int32_t bitmapWidth,
                         int32_t bitmapHeight, const PageGeometry& geometry, const TextLine* lines,
                         int32_t lineCount) {
    prepare(pixels, rowPixels, bitmapWidth, bitmapHeight, geometry, lines, lineCount);
}

void PageStrokes::prepare(const uint32_t* pixels, size_t rowPixels, int32_t bitmapWidth,
                          int32_t bitmapHeight, const PageGeometry& geometry, const TextLine* lines,
                          int32_t lineCount) {
    // Cleared first so that each early return below leaves an object without strokes, on which
    // takeRow does nothing. groups_ keeps its objects for reuse.
    used_ = 0;
    lag_ = 0;
    waiting_.clear();
    const int32_t count = lines && pixels ? std::clamp<int32_t>(lineCount, 0, kLineTableSize) : 0;
    std::vector<int32_t> setOf(static_cast<size_t>(count), -1);
    std::vector<StrokeSet> sets;
    int32_t reach = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TextEffects& e = lines[i].effects;
        if (!e.stroked()) continue;
        StrokeSet set;
        // Clamped before the comparison, so lines that differ only beyond the limit share a set; a
        // negative width becomes 0, which means no stroke.
        set.outline.pixels = std::clamp(e.outline.pixels, 0, kMaxStrokePixels);
        set.outline.color = e.outline.color;
        set.shadow.pixels = std::clamp(e.shadow.pixels, 0, kMaxStrokePixels);
        set.shadow.color = e.shadow.color;
        auto same = std::find_if(sets.begin(), sets.end(), [&](const StrokeSet& o) {
            return o.outline == set.outline && o.shadow == set.shadow;
        });
        if (same == sets.end()) {
            set.index = static_cast<int32_t>(sets.size());
            same = sets.insert(sets.end(), set);
        }
        setOf[static_cast<size_t>(i)] = same->index;
        reach = std::max(reach, same->reach());
    }
    if (sets.empty()) return;

    const int32_t columns = std::min(bitmapWidth, geometry.width);
    const int32_t top = std::max(geometry.band, 0);
    const int32_t shownEnd = static_cast<int32_t>(
        std::min<int64_t>(bitmapHeight, static_cast<int64_t>(geometry.height) + geometry.topOffset));
    // Text just below the display is kept too, since its outline can reach up into view. With
    // shownEnd = 600 and reach = 5 the planes run to row 605, if the bitmap is that tall.
    const int32_t rowsEnd =
        static_cast<int32_t>(std::min<int64_t>(bitmapHeight, static_cast<int64_t>(shownEnd) + reach));
    if (columns <= 0 || rowsEnd <= top) return;

    // Each row belongs to the last line whose cell holds it.
    std::vector<int32_t> owner(static_cast<size_t>(rowsEnd - top), -1);
    // Lines without strokes take part as well, so that they take rows away from stroked lines
    // before them. A line at y = 10 of size 20 followed by one at y = 25 keeps only rows 10 to 24.
    for (int32_t i = 0; i < count; ++i) {
        const int64_t from = std::max<int64_t>(lines[i].y, top);
        const int64_t to = std::min<int64_t>(static_cast<int64_t>(lines[i].y) + lines[i].fontSize, rowsEnd);
        for (int64_t r = from; r < to; ++r) owner[static_cast<size_t>(r - top)] = i;
    }
    top_ = top;
    groupOfRow_.assign(owner.size(), -1);
    for (int32_t r = top; r < rowsEnd; ++r) {
        const int32_t line = owner[static_cast<size_t>(r - top)];
        const int32_t si = line < 0 ? -1 : setOf[static_cast<size_t>(line)];
        // This is the set's index, not a position in groups_, which is ordered differently;
        // Group::index is what it is compared with.
        groupOfRow_[static_cast<size_t>(r - top)] = si;
        if (si < 0) continue;
        StrokeSet& set = sets[static_cast<size_t>(si)];
        set.firstRow = std::min(set.firstRow, r);
        set.lastRow = std::max(set.lastRow, r);
        set.lastLine = std::max(set.lastLine, line);
    }
    // The outline of a later line lies over that of an earlier one.
    std::vector<const StrokeSet*> order;
    for (const StrokeSet& set : sets)
        if (set.lastRow >= 0) order.push_back(&set);
    if (order.empty()) return;
    // Later lines come first because strokeRow lets the first group claim a pixel. Two sets cannot
    // tie, as a line belongs to one set only.
    std::sort(order.begin(), order.end(),
              [](const StrokeSet* a, const StrokeSet* b) { return a->lastLine > b->lastLine; });

    columns_ = columns;
    // With band = 0 and topOffset = 12, rows 0 to 11 are hidden, yet they stay in the planes
    // because their outlines and shadows can reach row 12 and below.
    shownTop_ = static_cast<int32_t>(std::clamp<int64_t>(
        static_cast<int64_t>(geometry.band) + geometry.topOffset, top, shownEnd));
    shownEnd_ = shownEnd;
    text_.reset(columns, rowsEnd - top);
    known_.assign(static_cast<size_t>(rowsEnd - top), 0);
    for (const StrokeSet* set : order) {
        // A reused group still holds the last page's values, so all its fields are set again,
        // except an outline plane that is not read while outlinePixels is 0.
        if (used_ == groups_.size()) groups_.push_back(std::make_unique<Group>());
        Group* g = groups_[used_++].get();
        g->index = set->index;
        g->outlinePixels = set->outline.pixels;
        g->shadowPixels = set->shadow.pixels;
        if (g->outlinePixels > 0) g->outline.reset(columns, rowsEnd - top);
        g->colours = {strokePixel(set->outline.color), strokePixel(set->shadow.color)};
        // Shadows add nothing to the wait: they come from rows above, whose outlines are complete
        // by the time this row's is.
        lag_ = std::max(lag_, g->outlinePixels);
    }
    // The rows that are not taken out: hidden by the shift, and below the display.
    for (int32_t r = top; r < rowsEnd; ++r) {
        if (r >= shownTop_ && r < shownEnd_) continue;
        // Done before the first takeRow, so the outlines these rows throw into the shown ones are
        // already there when those are painted.
        maskRow(pixels + static_cast<size_t>(r) * rowPixels, columns, text_.row(r - top));
        addText(r);
    }
}

// Row `row` of text_ is known: its bits go into the outline of the group that owns it.
void PageStrokes::addText(int32_t row) {
    const size_t r = static_cast<size_t>(row - top_);
    known_[r] = 1;
    const int32_t owner = groupOfRow_[r];
    // A row without an owner gets no strokes, but its bits remain in text_ and still keep other
    // groups' strokes off its text.
    if (owner < 0 || text_.rowEmpty(row - top_)) return;
    // Indices are distinct, so at most one group matches. Its widened bits also land in rows above
    // and below, including rows owned by other groups.
    for (size_t i = 0; i < used_; ++i)
        if (Group* g = groups_[i].get(); g->index == owner && g->outlinePixels > 0)
            widenRowInto(text_.row(row - top_), row - top_, g->outlinePixels, g->outline, scratch_);
}

void PageStrokes::takeRow(int32_t row, Pixel* out, int32_t columns) {
    // A known row is refused because it may already be stroked, and its strokes would then be read
    // as text. The check on columns keeps maskRow inside out.
    if (used_ == 0 || !out || row < shownTop_ || row >= shownEnd_ || columns < columns_ ||
        known_[static_cast<size_t>(row - top_)])
        return;
    maskRow(out, columns_, text_.row(row - top_));
    addText(row);
    waiting_.emplace_back(row, out);
    // A row is done once the rows its outline reaches below it are known.
    size_t done = 0;
    // Rows wait in ascending order, so the first one not ready ends the loop. With lag_ = 2,
    // taking row 10 releases row 8; with lag_ = 0 a row is stroked in the call that brings it.
    while (done < waiting_.size() && waiting_[done].first + lag_ <= row) {
        strokeRow(waiting_[done].first, waiting_[done].second);
        ++done;
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(done));
}

void PageStrokes::finish() {
    // With lag_ = 3 and shownEnd_ = 600, rows 597 to 599 are still waiting after row 599. The rows
    // below them were read in prepare, so their outlines are complete.
    for (const auto& [row, out] : waiting_) strokeRow(row, out);
    waiting_.clear();
}

void PageStrokes::strokeRow(int32_t row, Pixel* out) {
    const size_t words = text_.words();
    const size_t n = static_cast<size_t>(columns_);
    const size_t count = used_;
    const Word* text = text_.row(row - top_);
    // claimed_ marks the pixels already decided. It starts as the text of any line, which is why
    // no stroke covers text.
    claimed_.assign(text, text + words);
    // Group i has its outline at 2 i words and its shadow right after it, at (2 i + 1) words.
    strokeWords_.assign(2 * count * words, 0);
    // Outlines first, each group taking what no earlier one has.
    for (size_t i = 0; i < count; ++i) {
        const Group& g = *groups_[i];
        if (g.outlinePixels == 0) continue;
        const Word* outline = g.outline.row(row - top_);
        Word* mine = &strokeWords_[2 * i * words];
        for (size_t w = 0; w < words; ++w) {
            // Outline 0110 against claimed 0010 leaves 0100 for this group, and claimed becomes
            // 0110.
            mine[w] = outline[w] & ~claimed_[w];
            claimed_[w] |= mine[w];
        }
    }
    // Then the shadows: the group's text and outline from the row above, moved.
    for (size_t i = 0; i < count; ++i) {
        const Group& g = *groups_[i];
        const int32_t shift = g.shadowPixels;
        const int32_t from = row - shift;
        if (shift == 0 || from < top_) continue;
        // Text counts only where this group owns the source row, whereas its outline plane holds
        // its own bits alone and is used on rows of other groups too.
        const bool owns = groupOfRow_[static_cast<size_t>(from - top_)] == g.index;
        const Word* drawn = owns ? text_.row(from - top_) : nullptr;
        const Word* outline = g.outlinePixels > 0 ? g.outline.row(from - top_) : nullptr;
        if (!drawn && !outline) continue;
        Word* mine = &strokeWords_[(2 * i + 1) * words];
        Word before = 0;  // the source word to the left
        for (size_t w = 0; w < words; ++w) {
            const Word source = (drawn ? drawn[w] : 0) | (outline ? outline[w] : 0);
            // Higher bits are columns further right, so bits leaving a word enter the next one at
            // the bottom: with 64-bit words and a shift of 3, column 63 becomes bit 2 of the next
            // word, column 66. The shift must stay between 1 and kWordBits - 1, as a shift by the
            // full width is undefined.
            const Word moved = (source << shift) | (before >> (kWordBits - static_cast<size_t>(shift)));
            before = source;
            mine[w] = moved & ~claimed_[w];
            claimed_[w] |= mine[w];
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const Word* outline = &strokeWords_[2 * i * words];
        const Word* shadow = outline + words;
        const StrokeColours& colours = groups_[i]->colours;
        for (size_t w = 0; w < words; ++w) {
            if ((outline[w] | shadow[w]) == 0) continue;
            const size_t begin = w * kWordBits;
            // Only whole words go to paintWord, which may store up to the word's last pixel. The
            // partial last word is painted singly up to n, which also drops shadow bits moved past
            // the width.
            if (begin + kWordBits <= n) {
                paintWord(out + begin, outline[w], shadow[w], colours);
                continue;
            }
            for (size_t x = begin; x < n; ++x) {
                if ((outline[w] >> (x - begin)) & 1u) out[x] |= colours.outline;
                if ((shadow[w] >> (x - begin)) & 1u) out[x] |= colours.shadow;
            }
        }
    }
}

}  // namespace qel
