// Outlines and shadows of the drawn lines, made from the pixels the text left in the render
// bitmap: the text is drawn once, its pixels become a mask, the mask widened is the outline
// and the mask with the outline moved is the shadow. Shadow under outline under text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Color.h"
#include "render/PageReadBack.h"
#include "render/TextLine.h"

namespace qel {

// pixels is the render bitmap of bitmapWidth x bitmapHeight, top row first, rowPixels apart,
// with the page's lines drawn in it (bitmap rows, before the shift by topOffset). Every
// pixel that is not 0 in a row of a line's cell (the last line whose cell holds the row)
// counts as that line's text. Where the bitmap is 0, the lines' outlines and then their
// shadows are painted, the outline of a later line over that of an earlier one. Only the
// columns below the display width and the rows from the band down to the last that reaches
// the page are read or written: what reaches past the display or into the band is cut off
// as text is, and so is its effect on the rest (a glyph past the right edge gets no outline
// inside it).
void strokeLines(uint32_t* pixels, size_t rowPixels, int32_t bitmapWidth, int32_t bitmapHeight,
                 const PageGeometry& geometry, const TextLine* lines, int32_t lineCount);

}  // namespace qel
