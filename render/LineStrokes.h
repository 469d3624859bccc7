// Outlines and shadows of the drawn lines, made from the pixels the text left in the render
// bitmap: the text is drawn once, its pixels become a mask, the mask widened is the outline
// and the mask with the outline moved is the shadow. Shadow under outline under text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "render/OutlineMask.h"
#include "render/PageReadBack.h"
#include "render/TextLine.h"

namespace qel {

// The strokes of one page, laid over its rows while they are taken out of the render bitmap,
// so that the rows are read once: each row's text pixels are taken from the row as copied,
// and a row is stroked as soon as the rows below it that its outline needs have come.
//
// pixels is the render bitmap of bitmapWidth x bitmapHeight, top row first, rowPixels apart,
// with the page's lines drawn in it (bitmap rows, before the shift by topOffset); the
// constructor reads from it only the rows that are not taken out (those the shift hides and
// those below the display). Every pixel that is not 0 in a row of a line's cell (the last
// line whose cell holds the row) counts as that line's text. Only the columns below the
// display width and the rows from the band down count: what reaches past the display or into
// the band is cut off as text is, and so is its effect on the rest (a glyph past the right
// edge gets no outline inside it). Each pixel that is not text and that a stroke reaches gets
// the colour of the first that does: the outlines of later lines before those of earlier
// ones, all outlines before all shadows.
class PageStrokes {
public:
    PageStrokes();
    PageStrokes(const uint32_t* pixels, size_t rowPixels, int32_t bitmapWidth, int32_t bitmapHeight,
                const PageGeometry& geometry, const TextLine* lines, int32_t lineCount);
    ~PageStrokes();
    PageStrokes(const PageStrokes&) = delete;
    PageStrokes& operator=(const PageStrokes&) = delete;

    // The strokes of another page, in the memory of the last ones (a renderer keeps one
    // object from page to page).
    void prepare(const uint32_t* pixels, size_t rowPixels, int32_t bitmapWidth, int32_t bitmapHeight,
                 const PageGeometry& geometry, const TextLine* lines, int32_t lineCount);

    bool empty() const { return used_ == 0; }

    // Row `row` of the bitmap as taken out into out (its first `columns` pixels, 0 where
    // nothing was drawn), rows in ascending order. The pointer must stay valid until finish;
    // rows that are not shown are left alone.
    void takeRow(int32_t row, Pixel* out, int32_t columns);
    // Strokes the rows that still wait for rows below them; once, after the last takeRow.
    void finish();

private:
    struct Group;
    void addText(int32_t row);
    void strokeRow(int32_t row, Pixel* out);

    int32_t top_ = 0;        // bitmap row of row 0 of the planes
    int32_t shownTop_ = 0;   // first and last + 1 rows that are shown (taken out and stroked)
    int32_t shownEnd_ = 0;
    int32_t columns_ = 0;
    int32_t lag_ = 0;        // rows a row waits for: the widest outline
    BitPlane text_;
    std::vector<int32_t> groupOfRow_;  // per row from top_: the group whose line owns it, or -1
    std::vector<char> known_;          // per row from top_: its text is in text_
    // groups_[0 .. used_ - 1], in the order they are painted; the others are kept for later
    // pages.
    std::vector<std::unique_ptr<Group>> groups_;
    size_t used_ = 0;
    std::vector<std::pair<int32_t, Pixel*>> waiting_;
    // Kept from row to row: a row's text and strokes as bits.
    std::vector<BitPlane::Word> scratch_, claimed_, strokeWords_;
};

}  // namespace qel
