// Converting the read-back of a rendered page into pageLayer: row sizes, row order,
// the title band and the upward shift of the text area.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/PageReadBack.h"

namespace qel {
namespace {

TEST(PageReadBack, RowBytesEndOnFourBytes) {
    struct Case { int32_t width; int depth; size_t bytes; };
    const Case cases[] = {{500, 24, 1500}, {501, 24, 1504}, {1, 24, 4}, {33, 1, 8},
                          {9, 4, 8},       {5, 8, 8},       {0, 24, 0}, {-3, 24, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.bytes, dibRowBytes(c.width, c.depth)) << c.width << " at " << c.depth;
}

TEST(PageReadBack, ClampsBandAndOffset) {
    EXPECT_EQ(0, clampBand(-4, 50));
    EXPECT_EQ(32, clampBand(32, 50));
    EXPECT_EQ(50, clampBand(80, 50));
    EXPECT_EQ(0, clampBand(5, 0));
    EXPECT_EQ(0, clampTopOffset(-1));
    EXPECT_EQ(6, clampTopOffset(6));
    EXPECT_EQ(100, clampTopOffset(101));
}

// A 24-bit bitmap, bottom row first, whose pixel at (column x, row r) has blue x, green r
// and red 0x7F, so that every pixel of pageLayer tells where it came from.
struct TaggedBitmap {
    TaggedBitmap(int32_t w, int32_t h) : width(w), height(h), rowBytes(dibRowBytes(w, 24)) {
        bytes.assign(rowBytes * h, 0xEE);
        for (int32_t r = 0; r < h; ++r)
            for (int32_t x = 0; x < w; ++x) {
                uint8_t* p = &bytes[(h - 1 - r) * rowBytes + 3 * x];
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(r);
                p[2] = 0x7F;
            }
    }
    static Pixel tag(int32_t x, int32_t row) { return 0x7F0000u | (row << 8) | x; }

    int32_t width, height;
    size_t rowBytes;
    std::vector<uint8_t> bytes;
};

TEST(PageReadBack, BandStaysAndTextAreaMovesUp) {
    struct Case {
        const char* name;
        int32_t band, offset;
    };
    const Case cases[] = {{"NoBandNoShift", 0, 0}, {"NoBandShifted", 0, 5},
                          {"BandNoShift", 3, 0},   {"BandShifted", 3, 6},
                          {"BandIsWholePage", 8, 6}, {"FullMargin", 2, 10}};
    const int32_t w = 5, h = 8, margin = 10;
    TaggedBitmap bitmap(w + margin, h + margin);
    for (const Case& c : cases) {
        std::vector<Pixel> page(w * h, 0xDEADBEEF);
        convertReadBack24(bitmap.bytes.data(), bitmap.rowBytes, bitmap.width, bitmap.height,
                          {w, h, c.band, c.offset}, page.data());
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const int32_t source = y < c.band ? y : y + c.offset;
                ASSERT_EQ(TaggedBitmap::tag(x, source), page[y * w + x])
                    << c.name << " at " << x << "," << y;
            }
    }
}

TEST(PageReadBack, BandOfThirtyTwoAndOffsetSix) {
    const int32_t w = 4, h = 60;
    TaggedBitmap bitmap(w + kRenderMargin, h + kRenderMargin);
    std::vector<Pixel> page(w * h);
    convertReadBack24(bitmap.bytes.data(), bitmap.rowBytes, bitmap.width, bitmap.height,
                      {w, h, 32, 6}, page.data());
    EXPECT_EQ(TaggedBitmap::tag(0, 31), page[31 * w]);
    EXPECT_EQ(TaggedBitmap::tag(0, 38), page[32 * w]);
    EXPECT_EQ(TaggedBitmap::tag(3, 65), page[59 * w + 3]);
}

TEST(PageReadBack, SourcesOutsideTheBitmapGiveZero) {
    // A bitmap smaller than the page: rows and columns it lacks come out 0, nothing is read
    // beyond it.
    const int32_t w = 6, h = 6;
    TaggedBitmap bitmap(4, 5);
    std::vector<Pixel> page(w * h, 0xDEADBEEF);
    convertReadBack24(bitmap.bytes.data(), bitmap.rowBytes, bitmap.width, bitmap.height,
                      {w, h, 0, 2}, page.data());
    EXPECT_EQ(TaggedBitmap::tag(3, 4), page[2 * w + 3]);
    EXPECT_EQ(0u, page[2 * w + 4]);
    EXPECT_EQ(0u, page[3 * w + 0]);
    EXPECT_EQ(0u, page[5 * w + 5]);
}

TEST(PageReadBack, NoBitsGiveAnEmptyPage) {
    std::vector<Pixel> page(12, 0xDEADBEEF);
    convertReadBack24(nullptr, 0, 0, 0, {4, 3, 1, 0}, page.data());
    for (Pixel p : page) EXPECT_EQ(0u, p);
}

// The 32-bit top-down rows of the kept section give what the 24-bit read-back of the same
// picture gives, for every band and shift, bitmaps smaller than the page included; the top
// byte that a section may carry is dropped.
TEST(PageReadBack, TopDownSectionRowsGiveWhatTheReadBackGives) {
    struct Case {
        const char* name;
        int32_t bitmapWidth, bitmapHeight, band, offset;
    };
    const int32_t w = 5, h = 8;
    const Case cases[] = {{"NoBandNoShift", 15, 18, 0, 0}, {"NoBandShifted", 15, 18, 0, 5},
                          {"BandShifted", 15, 18, 3, 6},   {"BandIsWholePage", 15, 18, 8, 6},
                          {"FullMargin", 15, 18, 2, 10},   {"SmallerBitmap", 4, 5, 0, 2},
                          {"ShiftOfOne", 15, 18, 0, 1}};
    for (const Case& c : cases) {
        TaggedBitmap bottomUp(c.bitmapWidth, c.bitmapHeight);
        const size_t stride = static_cast<size_t>(c.bitmapWidth) + 3;  // rows with spare pixels
        std::vector<uint32_t> topDown(stride * c.bitmapHeight, 0xAB000000u);
        for (int32_t r = 0; r < c.bitmapHeight; ++r)
            for (int32_t x = 0; x < c.bitmapWidth; ++x)
                topDown[r * stride + x] = 0xAB000000u | TaggedBitmap::tag(x, r);
        std::vector<Pixel> want(w * h, 0xDEADBEEF), got(w * h, 0xDEADBEEF);
        convertReadBack24(bottomUp.bytes.data(), bottomUp.rowBytes, bottomUp.width,
                          bottomUp.height, {w, h, c.band, c.offset}, want.data());
        copyRenderRows32(topDown.data(), stride, c.bitmapWidth, c.bitmapHeight,
                         {w, h, c.band, c.offset}, got.data());
        EXPECT_EQ(want, got) << c.name;

        // Taken out for good: the same page, and the section black below the display width
        // in every row, read or not; the spare columns beyond it are not touched.
        std::vector<Pixel> taken(w * h, 0xDEADBEEF);
        takeRenderRows32(topDown.data(), stride, c.bitmapWidth, c.bitmapHeight,
                         {w, h, c.band, c.offset}, taken.data());
        EXPECT_EQ(want, taken) << c.name;
        for (int32_t r = 0; r < c.bitmapHeight; ++r)
            for (size_t x = 0; x < stride; ++x) {
                const bool cleared = x < static_cast<size_t>(std::min(w, c.bitmapWidth));
                const uint32_t before = x < static_cast<size_t>(c.bitmapWidth)
                                            ? (0xAB000000u | TaggedBitmap::tag(int32_t(x), r))
                                            : 0xAB000000u;
                ASSERT_EQ(cleared ? 0u : before, topDown[r * stride + x])
                    << c.name << " at " << x << "," << r;
            }
    }
    std::vector<Pixel> page(12, 0xDEADBEEF);
    copyRenderRows32(nullptr, 0, 0, 0, {4, 3, 1, 0}, page.data());
    EXPECT_EQ(std::vector<Pixel>(12, 0u), page);
}

}  // namespace
}  // namespace qel
