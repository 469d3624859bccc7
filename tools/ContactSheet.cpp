/*
 * Lays pages out as a numbered grid on one sheet. makeContactSheet() derives one reduction factor
 * from the first page, shrinks the pages with reduce() where needed, then copies them row by row
 * onto a filled sheet and draws a number under each. The first page sets the cell size for all, so
 * the pages should share one size.
 */
#include "tools/ContactSheet.h"

#include <algorithm>
#include <string>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_easy_font.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace qeltool {

namespace {

constexpr int kGap = 8;
// Rows below each cell for its number, which starts 4 rows down.
constexpr int kLabelRows = 22;
constexpr int kFontScale = 2;
constexpr uint8_t kSheet[3] = {48, 48, 48};
constexpr uint8_t kInk[3] = {255, 255, 255};

// The page reduced by an integer factor, each output pixel the mean of its block.
RgbImage reduce(const RgbImage& page, int factor) {
    // Rows and columns that do not fill a block are dropped: 805 pixels at factor 2 give 402. The
    // minimum of 1 keeps a pixel of a page smaller than the factor.
    RgbImage out(std::max(1, page.width / factor), std::max(1, page.height / factor));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < factor && y * factor + dy < page.height; ++dy)
                for (int dx = 0; dx < factor && x * factor + dx < page.width; ++dx) {
                    const uint8_t* p = page.at(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++n;
                }
            for (int c = 0; c < 3; ++c) out.at(x, y)[c] = static_cast<uint8_t>(sum[c] / std::max(n, 1));
        }
    return out;
}

void fill(RgbImage& image, int x0, int y0, int x1, int y1, const uint8_t colour[3]) {
    // Clipping lets a caller pass a rectangle that crosses the edge; x1 and y1 themselves lie just
    // outside it.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width), y1 = std::min(y1, image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) std::copy_n(colour, 3, image.at(x, y));
}

// The number in the font of stb_easy_font: its quads are axis-aligned rectangles.
void drawNumber(RgbImage& image, int centreX, int top, int number) {
    std::string text = std::to_string(number);
    const int width = stb_easy_font_width(&text[0]) * kFontScale;
    float quads[4 * 4 * 64];  // four vertices of x, y, z and colour per quad
    const int count = stb_easy_font_print(0, 0, &text[0], nullptr, quads, sizeof quads);
    for (int q = 0; q < count; ++q) {
        const float* v = quads + q * 16;
        // v[0] and v[1] are the first corner, v[8] and v[9] the third, which lies diagonally
        // across.
        const int left = centreX - width / 2 + static_cast<int>(v[0]) * kFontScale;
        const int right = centreX - width / 2 + static_cast<int>(v[8]) * kFontScale;
        const int upper = top + static_cast<int>(v[1]) * kFontScale;
        const int lower = top + static_cast<int>(v[9]) * kFontScale;
        fill(image, left, upper, right, lower, kInk);
    }
}

}  // namespace

RgbImage makeContactSheet(const std::vector<RgbImage>& pages, int columns, int maxCellWidth) {
    if (pages.empty()) return RgbImage(1, 1);
    const int pageWidth = pages.front().width;
    // Rounds up so that a cell is no wider than maxCellWidth: 800 against 300 gives 1099 / 300 =
    // 3, and cells of 266.
    const int factor = std::max(1, (pageWidth + maxCellWidth - 1) / maxCellWidth);
    std::vector<RgbImage> cells;
    for (const RgbImage& p : pages) cells.push_back(factor == 1 ? p : reduce(p, factor));
    const int cellW = cells.front().width, cellH = cells.front().height;
    const int cols = std::min<int>(columns, static_cast<int>(cells.size()));
    // Rounds up for a last row that is not full: 5 cells in 3 columns give 7 / 3 = 2 rows. This
    // needs columns to be at least 1.
    const int rows = (static_cast<int>(cells.size()) + cols - 1) / cols;
    RgbImage sheet(kGap + cols * (cellW + kGap), kGap + rows * (cellH + kLabelRows + kGap));
    fill(sheet, 0, 0, sheet.width, sheet.height, kSheet);
    for (size_t i = 0; i < cells.size(); ++i) {
        // % and * bind from left to right: index 4 in 3 columns is column 1, so with cells 266
        // wide x is 8 + 1 * 274 = 282.
        const int x = kGap + static_cast<int>(i) % cols * (cellW + kGap);
        const int y = kGap + static_cast<int>(i) / cols * (cellH + kLabelRows + kGap);
        for (int r = 0; r < cellH; ++r)
            std::copy_n(cells[i].at(0, r), static_cast<size_t>(cellW) * 3, sheet.at(x, y + r));
        drawNumber(sheet, x + cellW / 2, y + cellH + 4, static_cast<int>(i) + 1);
    }
    return sheet;
}

}  // namespace qeltool
