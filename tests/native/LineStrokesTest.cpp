// Outlines and shadows laid over the rows of a render bitmap, against the page worked out
// pixel by pixel from the rules: a line's text is what is not 0 in the rows of its cell; the outline
// is every pixel within n + 1/2 of its text, the shadow its text and outline moved right and
// down; shadow under outline under text, all of it within the display's columns and below
// the title band; a stroke colour that would be 0 is drawn as 0x000001.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/LineStrokes.h"
#include "render/PageCursor.h"

namespace qel {
namespace {

// The margin gives the bitmap columns and rows past the display. Tests draw there on purpose,
// because a glyph can run over the display's edge and rows below the display can be shifted into
// view.
constexpr int32_t kW = 40, kH = 24;  // the display; the bitmap has the renderer's margin
constexpr int32_t kBitmapW = kW + kRenderMargin, kBitmapH = kH + kRenderMargin;
constexpr Pixel kText = 0x00FFFF00, kTitle = 0x00ABCDEF;
// A ColorValue holds red in its lowest byte, while a Pixel holds it in bits 16 to 23. So
// 0x000000FF given as a stroke colour has to arrive in the bitmap as kRed, 0x00FF0000.
constexpr ColorValue kRedValue = 0x000000FF, kBlueValue = 0x00FF0000;
constexpr Pixel kRed = 0x00FF0000;

struct Bitmap {
    // Starts as all 0, which the rules read as "no text here". at() does no range check, so
    // callers must keep x and y inside the bitmap.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kBitmapW) * kBitmapH, 0);
    uint32_t& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * kBitmapW + x]; }
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * kBitmapW + x]; }
    void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t value) {  // inclusive
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) at(x, y) = value;
    }
};

// The text is only a placeholder: the tests paint the pixels themselves, anywhere in or out of the
// cell, which covers the rows from y to y + size - 1.
TextLine line(int32_t y, int32_t size, Stroke outline, Stroke shadow) {
    TextLine l;
    l.y = y;
    l.fontSize = size;
    l.text = "x";
    l.effects.outline = outline;
    l.effects.shadow = shadow;
    return l;
}

// The page the rules give, from the bitmap before the strokes; rows that are not shown (the
// shift hides them, or they lie below the display) are left as they are.
Bitmap byRule(const Bitmap& before, const std::vector<TextLine>& lines, const PageGeometry& g) {
    // Rows here are bitmap rows. Below the band, display row r shows bitmap row r + topOffset, so
    // with band 6 and shift 5 the bitmap rows 11 to 28 are shown and rows 6 to 10 are hidden.
    const int32_t shownEnd = g.height + g.topOffset;
    // Runs through all lines without stopping, so the last cell that covers a row wins. With cells
    // 0 to 13 and 10 to 19, row 12 belongs to the second line. A row in no cell gives -1, and
    // pixels there are nobody's text.
    auto ownerOf = [&](int32_t row) {
        int32_t owner = -1;
        for (size_t i = 0; i < lines.size(); ++i)
            if (row >= lines[i].y && row < lines[i].y + lines[i].fontSize) owner = static_cast<int32_t>(i);
        return owner;
    };
    // Columns end at the display but rows end at the bitmap: text below the display or hidden by
    // the shift still throws strokes into shown rows. The range tests must come before the pixel
    // is read, since before.at() checks nothing.
    auto textOf = [&](int32_t x, int32_t y, size_t i) {
        return x >= 0 && y >= g.band && x < kW && y < kBitmapH && ownerOf(y) == static_cast<int32_t>(i) &&
               (before.at(x, y) & 0x00FFFFFF) != 0;
    };
    auto inOutline = [&](int32_t x, int32_t y, size_t i) {
        const int32_t n = lines[i].effects.outline.pixels;
        if (n == 0) return false;
        // Tries every offset in the square and keeps those in the circle. For n = 1 the limit is
        // 2.25, so the diagonal neighbour (squared distance 2) is in; for n = 2 it is 6.25, so (2,
        // 1) with 5 is in and (2, 2) with 8 is out.
        for (int32_t dy = -n; dy <= n; ++dy)
            for (int32_t dx = -n; dx <= n; ++dx)
                if ((dx * dx + dy * dy) <= (n + 0.5) * (n + 0.5) && textOf(x + dx, y + dy, i)) return true;
        return false;
    };
    // Looks back from the shadow pixel to the pixel that would cast it. The outline is clipped at
    // the left edge and the band before it is moved, so a part of it that would fall in column -1
    // or inside the title band casts no shadow.
    auto inShadow = [&](int32_t x, int32_t y, size_t i) {
        const int32_t n = lines[i].effects.shadow.pixels;
        if (n == 0) return false;
        const int32_t sx = x - n, sy = y - n;
        return sx >= 0 && sy >= g.band && (textOf(sx, sy, i) || inOutline(sx, sy, i));
    };
    Bitmap after = before;
    for (int32_t y = g.band + g.topOffset; y < shownEnd; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            // Tests the bitmap as it was before the strokes, so text stays on top and a stroke
            // pixel already painted into the result is never taken for text.
            if ((before.at(x, y) & 0x00FFFFFF) != 0) continue;
            // Later lines over earlier ones; every outline over every shadow.
            bool done = false;
            // Two full passes, each from the last line to the first. Because outlines are finished
            // before shadows are tried, the first line's outline still covers the last line's
            // shadow.
            for (size_t i = lines.size(); i-- > 0 && !done;)
                if (inOutline(x, y, i)) {
                    after.at(x, y) = strokePixel(lines[i].effects.outline.color);
                    done = true;
                }
            for (size_t i = lines.size(); i-- > 0 && !done;)
                if (inShadow(x, y, i)) {
                    after.at(x, y) = strokePixel(lines[i].effects.shadow.color);
                    done = true;
                }
        }
    return after;
}

// The strokes laid over every row of the bitmap, the rows handed over top to bottom as the
// take-out hands them.
void stroke(Bitmap& b, const PageGeometry& g, const std::vector<TextLine>& lines) {
    // The rows written are the same memory the text is read from, so this matches byRule only if
    // strokes laid on one row are not mistaken for text when later rows are worked out. Only kW
    // pixels are handed over, which leaves the margin columns alone.
    PageStrokes strokes(b.pixels.data(), kBitmapW, kBitmapW, kBitmapH, g, lines.data(),
                        static_cast<int32_t>(lines.size()));
    for (int32_t y = 0; y < kBitmapH; ++y) strokes.takeRow(y, &b.at(0, y), kW);
    strokes.finish();
}

::testing::AssertionResult sameBitmap(const Bitmap& want, const Bitmap& got) {
    // Compares the whole bitmap, margin and hidden rows included, so a stroke painted outside the
    // shown area fails as well as a wrong one inside it.
    for (int32_t y = 0; y < kBitmapH; ++y)
        for (int32_t x = 0; x < kBitmapW; ++x)
            if (want.at(x, y) != got.at(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << got.at(x, y) << ", not " << want.at(x, y);
    return ::testing::AssertionSuccess();
}

struct StrokeCase {
    std::string what;
    int32_t band = 0, topOffset = 0;
    std::vector<TextLine> lines;
    std::function<void(Bitmap&)> draw;
};

// A blob of text pixels shaped like a small glyph, with a hole, at (x, y).
void glyph(Bitmap& b, int32_t x, int32_t y) {
    // A block 5 wide and 7 high with a 3 by 3 hole, and one loose pixel past a gap of one column.
    // The middle of the hole is 2 pixels from the nearest text, so an outline of 1 leaves it open
    // and an outline of 2 closes it.
    b.fill(x, y, x + 4, y + 6, kText);
    b.fill(x + 1, y + 1, x + 3, y + 3, 0);
    b.at(x + 6, y + 6) = kText;
}

std::vector<StrokeCase> strokeCases() {
    std::vector<StrokeCase> cases;
    // Width 0 must paint nothing. At width 8 the outline still fits the display, but its shadow
    // would reach row 14 + 8 + 8 = 30 and is cut at the last shown row, 23.
    for (int32_t n = 0; n <= 8; ++n) {
        cases.push_back({"outline " + std::to_string(n), 0, 0, {line(0, 24, {n, kRedValue}, {})},
                         [](Bitmap& b) { glyph(b, 16, 8); }});
        cases.push_back({"shadow " + std::to_string(n), 0, 0, {line(0, 24, {}, {n, kBlueValue})},
                         [](Bitmap& b) { glyph(b, 16, 8); }});
        cases.push_back({"outline and shadow " + std::to_string(n), 0, 0,
                         {line(0, 24, {n, kRedValue}, {n, kBlueValue})},
                         [](Bitmap& b) { glyph(b, 16, 8); }});
    }
    // Text past the right edge must not grow strokes back into view: the block that starts in
    // column 41 would reach column 38 with this outline of 3.
    cases.push_back({"at the left and right edges", 0, 0, {line(0, 24, {3, kRedValue}, {4, kBlueValue})},
                     [](Bitmap& b) {
                         glyph(b, 0, 2);
                         glyph(b, kW - 3, 10);
                         b.fill(kW + 1, 4, kW + 20, 8, kText);  // past the display: never read
                     }});
    // The glyph covers rows 21 to 27 and the display ends at row 23. An outline of 5 round the
    // loose pixel in row 27 reaches up to row 22, so rows below the display have to be read.
    cases.push_back({"at the bottom, into the rows below the display", 0, 0,
                     {line(8, 24, {5, kRedValue}, {6, kBlueValue})},
                     [](Bitmap& b) { glyph(b, 10, kH - 3); }});
    cases.push_back({"under the title band", 8, 0, {line(8, 16, {4, 0}, {3, 0})},
                     [](Bitmap& b) {
                         b.fill(0, 0, 30, 7, kTitle);
                         // Opens a gap of 0 pixels in the title, within reach of the glyph's
                         // outline. It has to stay 0, which shows that strokes stop at the band
                         // even where no title pixel would hide them.
                         b.fill(10, 2, 12, 7, 0);
                         glyph(b, 14, 8);
                         b.fill(2, 8, 4, 8, kText);
                     }});
    // Bitmap rows 6 to 10 are hidden. The first glyph covers rows 6 to 12, and its hidden part
    // still counts: the shadow of its row 10 falls on the shown row 12.
    cases.push_back({"with the text area shifted up", 6, 5, {line(6, 16, {2, kRedValue}, {2, kBlueValue})},
                     [](Bitmap& b) {
                         glyph(b, 5, 6);   // partly in the rows that are not shown
                         glyph(b, 25, 12);
                     }});
    cases.push_back({"black strokes are drawn as the nearest colour not 0", 0, 0,
                     {line(0, 24, {2, 0}, {3, 0x00000000})}, [](Bitmap& b) { glyph(b, 16, 8); }});
    cases.push_back({"only lines with strokes get them", 0, 0,
                     {line(0, 8, {}, {}), line(8, 8, {2, kRedValue}, {}), line(16, 8, {}, {})},
                     [](Bitmap& b) {
                         glyph(b, 2, 0);
                         glyph(b, 15, 8);
                         glyph(b, 28, 16);
                     }});
    // Both glyphs reach the border between the cells, so the strokes of each line run into the
    // other's cell and the order of outlines, shadows and lines decides the colour.
    cases.push_back({"lines of two styles next to each other", 0, 0,
                     {line(0, 10, {3, kRedValue}, {1, kBlueValue}), line(10, 10, {1, kBlueValue}, {3, kRedValue})},
                     [](Bitmap& b) {
                         glyph(b, 10, 3);
                         glyph(b, 12, 10);
                     }});
    // Rows 10 to 13 lie in both cells and go to the second line. Of the second glyph only rows 8
    // and 9 grow an outline.
    cases.push_back({"a later line's cell takes the rows it shares", 0, 0,
                     {line(0, 14, {3, kRedValue}, {}), line(10, 10, {}, {})},
                     [](Bitmap& b) {
                         glyph(b, 4, 2);
                         glyph(b, 20, 8);  // rows 10 on are the second line's, without outline
                     }});
    // The outline goes round the whole coloured block, not round the text inside it, because any
    // pixel that is not 0 counts.
    cases.push_back({"cell colours count as text", 0, 0, {line(0, 24, {2, kRedValue}, {})},
                     [](Bitmap& b) {
                         b.fill(3, 3, 20, 18, 0x00000080);
                         b.fill(6, 6, 8, 14, kText);
                     }});
    return cases;
}

TEST(LineStrokes, PagesAsTheRulesDrawThem) {
    for (const StrokeCase& c : strokeCases()) {
        SCOPED_TRACE(c.what);
        Bitmap before;
        c.draw(before);
        PageGeometry g;
        g.width = kW;
        g.height = kH;
        g.band = c.band;
        g.topOffset = c.topOffset;
        Bitmap got = before;
        stroke(got, g, c.lines);
        const Bitmap want = byRule(before, c.lines, g);
        EXPECT_TRUE(sameBitmap(want, got));
        bool stroked = false;
        for (const TextLine& l : c.lines) stroked = stroked || l.effects.stroked();
        // Guards against a case that proves nothing: if the rules painted no pixel, code that did
        // nothing would pass too. Cases of width 0 are left out, since there an unchanged page is
        // right.
        if (stroked) {
            EXPECT_FALSE(sameBitmap(before, want)) << "the case paints nothing";
        }
    }
}

TEST(LineStrokes, SpotChecks) {
    Bitmap b;
    b.at(10, 10) = kText;
    PageGeometry g;
    g.width = kW;
    g.height = kH;
    // Worked out by hand. The outline of 1 round (10, 10) fills columns and rows 9 to 11, corners
    // included. Moved by 2, the shadow fills 11 to 13. They share only (11, 11), where the outline
    // wins; (14, 14) and (8, 10) are just outside.
    const std::vector<TextLine> lines = {line(0, 24, {1, 0}, {2, kRedValue})};
    stroke(b, g, lines);
    EXPECT_EQ(kText, b.at(10, 10));
    EXPECT_EQ(0x00000001u, b.at(9, 9)) << "a black outline vanished";
    EXPECT_EQ(0x00000001u, b.at(11, 11)) << "the outline lies over the shadow";
    EXPECT_EQ(kRed, b.at(12, 12));
    EXPECT_EQ(kRed, b.at(13, 13));
    EXPECT_EQ(kRed, b.at(11, 13));
    EXPECT_EQ(0u, b.at(14, 14));
    EXPECT_EQ(0u, b.at(8, 10));
}

TEST(LineStrokes, NothingWithoutStrokesOrLines) {
    Bitmap before;
    glyph(before, 10, 5);
    PageGeometry g;
    g.width = kW;
    g.height = kH;
    std::vector<TextLine> lines = {line(0, 24, {}, {})};
    // An effect that is not a stroke must not cause any painting.
    lines[0].effects.align = LineAlign::Right;
    Bitmap got = before;
    stroke(got, g, lines);
    EXPECT_TRUE(sameBitmap(before, got));
    lines[0].effects.outline = {3, kRedValue};
    EXPECT_TRUE(PageStrokes(before.pixels.data(), kBitmapW, kBitmapW, kBitmapH, g, nullptr, 1).empty());
    EXPECT_TRUE(PageStrokes(before.pixels.data(), kBitmapW, kBitmapW, kBitmapH, g, lines.data(), 0).empty());
    EXPECT_TRUE(PageStrokes(nullptr, kBitmapW, kBitmapW, kBitmapH, g, lines.data(), 1).empty());
    PageStrokes strokes(before.pixels.data(), kBitmapW, kBitmapW, kBitmapH, g, lines.data(), 1);
    ASSERT_FALSE(strokes.empty());
    // None of these calls may paint: rows outside the bitmap, no row at all, and a row too short
    // for the display. Row 6 crosses the glyph and would get an outline if the short row were
    // accepted.
    strokes.takeRow(-1, &got.at(0, 0), kW);
    strokes.takeRow(kBitmapH + 5, &got.at(0, 0), kW);
    strokes.takeRow(5, nullptr, kW);
    strokes.takeRow(6, &got.at(0, 6), kW - 1);  // fewer pixels than the display is wide
    strokes.finish();
    EXPECT_TRUE(sameBitmap(before, got));
}

// Taken out of the bitmap into pageLayer with the strokes laid over each row: the band in
// place, the text area shifted up, as the rules draw it.
TEST(LineStrokes, TakenOutWithTheRows) {
    Bitmap before;
    before.fill(0, 0, 20, 5, kTitle);
    glyph(before, 3, 6);
    glyph(before, 30, 16);
    PageGeometry g;
    g.width = kW;
    g.height = kH;
    g.band = 6;
    g.topOffset = 4;
    const std::vector<TextLine> lines = {line(6, 10, {2, kRedValue}, {3, 0}), line(16, 10, {1, 0}, {})};
    const Bitmap want = byRule(before, lines, g);
    Bitmap section = before;
    PageStrokes strokes(section.pixels.data(), kBitmapW, kBitmapW, kBitmapH, g, lines.data(), 2);
    // Filled with a value no case draws, so a pixel that is never written shows up in the
    // comparison.
    std::vector<Pixel> page(static_cast<size_t>(kW) * kH, 0xDEAD);
    // The strokes go onto the copied rows here, not into the bitmap. takeRow gets bitmap row
    // numbers, as in stroke(), although the rows land higher up in the page.
    takeRenderRows32(section.pixels.data(), kBitmapW, kW, kBitmapH, g, page.data(),
                     [&](int32_t row, Pixel* out, int32_t n) { strokes.takeRow(row, out, n); });
    strokes.finish();
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x) {
            // Page row 5 comes from bitmap row 5, but page row 6 comes from row 10. Bitmap rows 6
            // to 9 appear nowhere in the page.
            const int32_t source = y < g.band ? y : y + g.topOffset;
            ASSERT_EQ(want.at(x, source), page[static_cast<size_t>(y) * kW + x]) << x << ", " << y;
        }
}

// Geometry and lines out of every range: nothing is read or written outside the bitmap and
// the rows given, and the strokes stay within the display's columns.
TEST(LineStrokes, OddGeometryStaysInside) {
    struct Case {
        const char* what;
        int32_t bitmapW, bitmapH;
        PageGeometry g;
        std::vector<TextLine> lines;
    };
    const Stroke wide{100, kRedValue}, negative{-5, kRedValue};
    // The geometry fields are width, height, band and shift. The cell at INT32_MAX - 5 with height
    // 128 ends beyond the int32_t range, so its end cannot be worked out in 32 bits without
    // overflow.
    const std::vector<Case> cases = {
        {"bitmap narrower and shorter than the display", 20, 10, {kW, kH, 0, 0},
         {line(0, 24, {8, kRedValue}, {8, 0})}},
        {"band below the display", kBitmapW, kBitmapH, {kW, kH, kH + 50, 100}, {line(0, 24, {3, 0}, {3, 0})}},
        {"negative band and shift", kBitmapW, kBitmapH, {kW, kH, -7, -3}, {line(-20, 40, {3, 0}, {3, 0})}},
        {"cells far away and of no height", kBitmapW, kBitmapH, {kW, kH, 0, 0},
         {line(INT32_MIN, 24, {2, 0}, {}), line(INT32_MAX - 5, 128, {2, 0}, {2, 0}), line(5, 0, {2, 0}, {}),
          line(7, -30, {2, 0}, {}), line(-1, 100000, {1, 0}, {1, 0})}},
        {"widths beyond 8 and below 0", kBitmapW, kBitmapH, {kW, kH, 0, 0}, {line(0, 24, wide, negative)}},
        {"an empty display", kBitmapW, kBitmapH, {0, 0, 0, 0}, {line(0, 24, {2, 0}, {2, 0})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t guard = 64;
        const size_t area = static_cast<size_t>(c.bitmapW) * static_cast<size_t>(c.bitmapH);
        // The bitmap sits between two guard zones of 64 pixels with a known pattern, so a write
        // shortly before or after it is noticed.
        std::vector<uint32_t> memory(area + 2 * guard, 0xABABABAB);
        uint32_t* bitmap = memory.data() + guard;
        for (size_t i = 0; i < area; ++i) bitmap[i] = (i % 7 == 0) ? kText : 0;
        const std::vector<uint32_t> drawn(bitmap, bitmap + area);
        PageStrokes strokes(bitmap, static_cast<size_t>(c.bitmapW), c.bitmapW, c.bitmapH, c.g,
                            c.lines.data(), static_cast<int32_t>(c.lines.size()));
        // A row may be no longer than the bitmap is wide: 20 for the narrow bitmap, though the
        // display has 40 columns. The empty display gives 0.
        const int32_t columns = std::min(c.bitmapW, c.g.width);
        for (int32_t y = -2; y < c.bitmapH + 2; ++y)
            if (y >= 0 && y < c.bitmapH) strokes.takeRow(y, bitmap + static_cast<size_t>(y) * c.bitmapW, columns);
        strokes.finish();
        for (size_t i = 0; i < guard; ++i) {
            ASSERT_EQ(0xABABABABu, memory[i]);
            ASSERT_EQ(0xABABABABu, memory[guard + area + i]);
        }
        // Columns past the display must be as drawn. For the empty display that is the whole
        // bitmap; for the narrow one no column is left and the guards alone decide.
        for (int32_t y = 0; y < c.bitmapH; ++y)
            for (int32_t x = std::max(columns, 0); x < c.bitmapW; ++x)
                ASSERT_EQ(drawn[static_cast<size_t>(y) * c.bitmapW + x], bitmap[static_cast<size_t>(y) * c.bitmapW + x])
                    << x << ", " << y;
    }
}

}  // namespace
}  // namespace qel
