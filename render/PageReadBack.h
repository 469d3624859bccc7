// From the read-back of a rendered page to pageLayer: the size of the rows of the render
// bitmap as read back, and the conversion of its 24-bit rows (bottom row first) into
// top-down 0x00RRGGBB pixels, with the title band kept in place and the text area below it
// shifted up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/Color.h"

namespace qel {

// The render bitmap has this many spare columns and rows beyond the display; the upward
// shift of the text area stays within them.
constexpr int32_t kRenderMargin = 100;

// Bytes in one row of an uncompressed device-independent bitmap (rows end on 4 bytes).
size_t dibRowBytes(int32_t width, int depth);

// Where the page's rows come from.
struct PageGeometry {
    int32_t width = 0;      // display width W
    int32_t height = 0;     // display height H
    int32_t band = 0;       // title band rows, not shifted
    int32_t topOffset = 0;  // rows by which the text area below the band moves up
};

// The band height held within 0 to H.
int32_t clampBand(int32_t band, int32_t displayHeight);
// The upward shift held within 0 to the render margin.
int32_t clampTopOffset(int32_t topOffset);

// The render bitmap of one page: the display plus the margin, and where pageLayer's rows
// come from in it.
struct RenderFrame {
    int32_t width = 0;
    int32_t height = 0;
    PageGeometry geometry;
};

// The frame of a page of displayWidth x displayHeight with this band (0 for none) and
// upward shift; false when there is nothing to draw. A display so large that the bitmap's
// size does not fit throws std::bad_alloc.
bool renderFrameOf(int32_t displayWidth, int32_t displayHeight, int32_t band,
                   int32_t topOffset, RenderFrame& frame);

// Writes every pixel of pageLayer (W x H, top row first) from 24-bit rows of a bitmap of
// bitmapWidth x bitmapHeight stored bottom row first, rowBytes apart. Display row Y shows
// bitmap row Y inside the band and Y + topOffset below it; a source outside the bitmap gives 0.
void convertReadBack24(const uint8_t* rows, size_t rowBytes, int32_t bitmapWidth,
                       int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer);

// The same from 32-bit rows stored top row first, rowPixels apart, as a top-down
// device-independent section holds them; the unused top byte of each pixel is dropped.
void copyRenderRows32(const uint32_t* rows, size_t rowPixels, int32_t bitmapWidth,
                      int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer);

// What is laid over a row of pageLayer right after it is copied: the bitmap row it came
// from, the row and the number of pixels copied into it.
using RowFinish = std::function<void(int32_t sourceRow, Pixel* out, int32_t columns)>;

// copyRenderRows32, and the section left black for the next page: in every row, the
// columns below the display width become 0 (a row that is read, in the same pass). finish,
// when given, is called for every row copied.
void takeRenderRows32(uint32_t* rows, size_t rowPixels, int32_t bitmapWidth,
                      int32_t bitmapHeight, const PageGeometry& page, Pixel* pageLayer,
                      const RowFinish& finish = nullptr);

}  // namespace qel
