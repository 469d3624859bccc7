// Pages rendered through DrswTextData with GDI: compared pixel for pixel with the same text
// drawn by the test itself, and probed for the rules that the comparison alone cannot show
// (colour runs without gaps, the title's position, clipping, transparency, no leaks).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "render/GdiMeasurer_win32.h"
#include "tests/win32/GdiCallTracker.h"
#include "tests/win32/ReferencePage.h"

namespace qel {
namespace {

using testing::Box;
using testing::GdiCallTracker;
using testing::PageUnderTest;
using testing::ReferencePage;
using testing::boundsOf;
using testing::countOf;
using testing::fontRecord;

// Runs a table of page layouts through the renderer and checks the outcome against drawings made
// by hand, then probes single properties in separate tests. In a table case, setup fills a new
// page, the page is rendered, reference draws the expectation on a new bitmap, and matches
// compares them with the band and offset of the case. The separate tests look at pixel values,
// bounding boxes or counts of live GDI objects instead. The table cases and most of the other
// tests share one display size, from which the centring and clipping numbers follow.
constexpr int32_t kW = 240, kH = 100;
// These are GDI colours, 0x00BBGGRR, while page pixels are 0x00RRGGBB. Convert with colorToPixel
// before comparing: kRed is 0x000000FF here but 0x00FF0000 as a pixel.
constexpr ColorValue kYellow = 0x0000FFFF, kRed = 0x000000FF, kGreen = 0x0000FF00,
                     kBlue = 0x00FF0000, kGrey = 0x00404040, kNavy = 0x00800000;
// Many cases call addLine or setTitle without a font and draw the reference with this one, so it
// has to match the default font record in face, weight and style.
const FontRecord kArial = fontRecord("Arial");

struct RenderCase {
    // Becomes part of the test's name, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* name;
    int32_t band;       // band rows the comparison keeps in place
    int32_t topOffset;  // shift the comparison applies below the band
    std::function<void(PageUnderTest&)> setup;
    std::function<void(ReferencePage&)> reference;
};

const RenderCase kCases[] = {
    {"EscapesChangeColourWithNoGap", 0, 0,
     [](PageUnderTest& p) { p.addLine(0, 16, kYellow, kNavy, "Hello \\rWorld\\g!"); },
     [](ReferencePage& r) {
         // An escape takes no width: each run starts exactly where the one before it ended, so x
         // adds up the returned widths.
         int32_t x = r.draw(0, 0, "Hello ", kArial, 16, kYellow, kNavy);
         x += r.draw(x, 0, "World", kArial, 16, kRed, kNavy);
         r.draw(x, 0, "!", kArial, 16, kGreen, kNavy);
     }},
    {"EveryLineStartsInItsOwnColour", 0, 0,
     [](PageUnderTest& p) {
         // The blue set by the escape lasts to the end of its line and must not leak into the next
         // one.
         p.addLine(0, 16, kYellow, 0, "one \\btwo");
         p.addLine(20, 16, kGreen, 0, "three");
     },
     [](ReferencePage& r) {
         const int32_t x = r.draw(0, 0, "one ", kArial, 16, kYellow, 0);
         r.draw(x, 0, "two", kArial, 16, kBlue, 0);
         r.draw(0, 20, "three", kArial, 16, kGreen, 0);
     }},
    {"BackslashesAndNonEscapes", 0, 0,
     [](PageUnderTest& p) { p.addLine(4, 16, kYellow, kGrey, "a\\\\x \\xq \\c12 end\\"); },
     [](ReferencePage& r) {
         int32_t x = r.draw(0, 4, "a", kArial, 16, kYellow, kGrey);
         x += r.draw(x, 4, "x ", kArial, 16, kYellow, kGrey);
         x += r.draw(x, 4, "xq ", kArial, 16, kYellow, kGrey);
         r.draw(x, 4, "c12 end", kArial, 16, kYellow, kGrey);
     }},
    {"NineDigitColour", 0, 0,
     [](PageUnderTest& p) { p.addLine(0, 18, kYellow, 0, "x\\c300128064y"); },
     [](ReferencePage& r) {
         // The nine digits are red 300, green 128 and blue 64. Red keeps its low eight bits: 300 -
         // 256 = 44.
         const int32_t x = r.draw(0, 0, "x", kArial, 18, kYellow, 0);
         r.draw(x, 0, "y", kArial, 18, 44u | (128u << 8) | (64u << 16), 0);
     }},
    {"OpaqueCellsInTheirSizes", 0, 0,
     [](PageUnderTest& p) {
         // The first cell ends by row 12 and the second starts at row 14, so the rows between them
         // must stay 0.
         p.addLine(0, 12, kYellow, kNavy, "small cell");
         p.addLine(14, 30, kRed, kGrey, "Big cell");
     },
     [](ReferencePage& r) {
         r.draw(0, 0, "small cell", kArial, 12, kYellow, kNavy);
         r.draw(0, 14, "Big cell", kArial, 30, kRed, kGrey);
     }},
    {"WeightItalicUnderlineStrikeOut", 0, 0,
     [](PageUnderTest& p) {
         p.addLine(0, 20, kGreen, 0, "Styled text", fontRecord("Arial", 700, 1, 1, 1));
     },
     [](ReferencePage& r) {
         r.draw(0, 0, "Styled text", fontRecord("Arial", 700, 1, 1, 1), 20, kGreen, 0);
     }},
    {"LineWiderThanDisplayIsCut", 0, 0,
     [](PageUnderTest& p) {
         p.addLine(10, 24, kYellow, kNavy, "A line far wider than the display is");
     },
     [](ReferencePage& r) {
         // The bitmap is 100 columns wider than the display, but matches stops at the display's
         // width, so the overhang is not compared.
         r.draw(0, 10, "A line far wider than the display is", kArial, 24, kYellow, kNavy);
     }},
    {"BlackTextIsTransparent", 0, 0,
     [](PageUnderTest& p) {
         // Black has the pixel value 0, which counts as transparent. The first line therefore
         // leaves letter-shaped holes in a blue cell, and the second leaves no trace.
         p.addLine(0, 20, 0, kBlue, "holes");
         p.addLine(30, 20, 0, 0, "invisible");
     },
     [](ReferencePage& r) {
         r.draw(0, 0, "holes", kArial, 20, 0, kBlue);
         r.draw(0, 30, "invisible", kArial, 20, 0, 0);
     }},
    {"OnlyLinesOfThePageAreDrawn", 0, 0,
     [](PageUnderTest& p) {
         p.addLine(0, 16, kYellow, 0, "shown");
         p.addLine(20, 16, kYellow, 0, "not on the page");
         // The second line stays in the table but is no longer counted, so it must not appear.
         p.plugin.cursor.lineCount = 1;
     },
     [](ReferencePage& r) { r.draw(0, 0, "shown", kArial, 16, kYellow, 0); }},
    {"TitleCentredInItsBand", 32, 0,
     [](PageUnderTest& p) {
         p.setTitle("Title");
         p.showTitle(32, 20, true, kYellow, kGrey);
         p.addLine(32, 16, kGreen, 0, "first line");
     },
     [](ReferencePage& r) {
         // Centring gives the left edge (240 - w) / 2 and the top (32 - 20) / 2 = 6. A line's y
         // counts from the top of the page, so the first line below the band has y 32.
         const int32_t w = r.extent("Title", kArial, 20);
         r.draw((kW - w) / 2, 6, "Title", kArial, 20, kYellow, kGrey);
         r.clearFrom(32);
         r.draw(0, 32, "first line", kArial, 16, kGreen, 0);
     }},
    {"TitleAtTopLeftWithoutCentring", 32, 0,
     [](PageUnderTest& p) {
         p.setTitle("Left", fontRecord("Arial", 700));
         p.showTitle(32, 20, false, kRed, kNavy);
     },
     [](ReferencePage& r) { r.draw(0, 0, "Left", fontRecord("Arial", 700), 20, kRed, kNavy); }},
    {"TitleWiderThanDisplayStartsAtZero", 40, 0,
     [](PageUnderTest& p) {
         p.setTitle("A title much wider than the whole display");
         p.showTitle(40, 24, true, kYellow, kNavy);
     },
     [](ReferencePage& r) {
         // For a title wider than 240 the centred left edge would be negative, so it is held at 0.
         // The top is still centred: (40 - 24) / 2 = 8.
         r.draw(0, 8, "A title much wider than the whole display", kArial, 24, kYellow, kNavy);
         r.clearFrom(40);
     }},
    {"TitleTallerThanBandIsClipped", 20, 0,
     [](PageUnderTest& p) {
         p.setTitle("Tall");
         p.showTitle(20, 40, true, kYellow, kGrey);
     },
     [](ReferencePage& r) {
         const int32_t w = r.extent("Tall", kArial, 40);
         // Centring would put the top at (20 - 40) / 2 = -10. It is held at 0, so the upper part
         // of the title shows and the rest is cut at row 20.
         r.draw((kW - w) / 2, 0, "Tall", kArial, 40, kYellow, kGrey);
         r.clearFrom(20);
     }},
    {"BandKeptAndTextAreaShiftedUp", 32, 6,
     [](PageUnderTest& p) {
         p.setTitle("Band");
         p.showTitle(32, 16, true, kYellow, kGrey);
         // Display row 32 shows bitmap row 38, so the first line loses its top 6 rows and the
         // second, laid out at 48, appears at 42. The title does not move.
         p.plugin.cursor.pageTopOffset = 6;
         p.addLine(32, 16, kGreen, kNavy, "split line");
         p.addLine(48, 16, kRed, kNavy, "next line");
     },
     [](ReferencePage& r) {
         const int32_t w = r.extent("Band", kArial, 16);
         r.draw((kW - w) / 2, 8, "Band", kArial, 16, kYellow, kGrey);
         r.clearFrom(32);
         r.draw(0, 32, "split line", kArial, 16, kGreen, kNavy);
         r.draw(0, 48, "next line", kArial, 16, kRed, kNavy);
     }},
    {"WithoutBandTheWholePageShifts", 0, 10,
     [](PageUnderTest& p) {
         // With no band the shift starts at display row 0: the first line loses 10 rows and the
         // second appears at row 14.
         p.plugin.cursor.pageTopOffset = 10;
         p.addLine(0, 24, kYellow, kNavy, "cut at the top");
         p.addLine(24, 24, kGreen, kNavy, "whole");
     },
     [](ReferencePage& r) {
         r.draw(0, 0, "cut at the top", kArial, 24, kYellow, kNavy);
         r.draw(0, 24, "whole", kArial, 24, kGreen, kNavy);
     }},
    {"OffsetAboveMarginIsHeldAtTheMargin", 0, 100,
     [](PageUnderTest& p) {
         // The offset is held at 100, so display row 0 shows bitmap row 100. The line at 90 keeps
         // the part of its cell from row 100 down, and the line at 130 appears at row 30.
         p.plugin.cursor.pageTopOffset = 150;
         p.addLine(90, 24, kYellow, kNavy, "deep line");
         p.addLine(130, 24, kGreen, kNavy, "deeper line");
     },
     [](ReferencePage& r) {
         r.draw(0, 90, "deep line", kArial, 24, kYellow, kNavy);
         r.draw(0, 130, "deeper line", kArial, 24, kGreen, kNavy);
     }},
    {"NegativeOffsetIsHeldAtZero", 0, 0,
     [](PageUnderTest& p) {
         // A negative offset counts as 0, so the line stays at the top instead of moving down.
         p.plugin.cursor.pageTopOffset = -20;
         p.addLine(0, 16, kYellow, 0, "top");
     },
     [](ReferencePage& r) { r.draw(0, 0, "top", kArial, 16, kYellow, 0); }},
    {"BandTallerThanDisplayIsTheWholePage", kH, 0,
     [](PageUnderTest& p) {
         p.setTitle("All band");
         // A band of 500 rows is cut to the 100 of the display. Every row then belongs to the
         // band, so the offset of 30 has nothing to move.
         p.showTitle(500, 20, false, kYellow, kGrey);
         p.plugin.cursor.pageTopOffset = 30;
         p.addLine(500, 16, kGreen, 0, "below the page");
     },
     [](ReferencePage& r) { r.draw(0, 0, "All band", kArial, 20, kYellow, kGrey); }},
    {"NoLinesLeaveOnlyTheBand", 32, 0,
     [](PageUnderTest& p) {
         // With no lines added, the rows below the band must still be cleared to 0 and not keep
         // the page's initial fill.
         p.setTitle("Only the title");
         p.showTitle(32, 20, false, kYellow, kGrey);
     },
     [](ReferencePage& r) {
         r.draw(0, 0, "Only the title", kArial, 20, kYellow, kGrey);
         r.clearFrom(32);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RenderCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RenderCase& c, std::ostream* os) { *os << c.name; }

class RenderMatchesReference : public ::testing::TestWithParam<RenderCase> {};

TEST_P(RenderMatchesReference, PixelForPixel) {
    const RenderCase& c = GetParam();
    PageUnderTest page(kW, kH);
    c.setup(page);
    // A failed render ends the case here, before the page is compared with anything.
    ASSERT_TRUE(page.render());
    ReferencePage reference(kW, kH);
    c.reference(reference);
    EXPECT_TRUE(reference.matches(page, c.band, c.topOffset));
    // The reference itself is not empty unless the case is about an empty page.
    EXPECT_NE(static_cast<size_t>(kW) * kH, countOf(page, 0u)) << "nothing drawn";
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderMatchesReference, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RenderCase>& p) {
                             return std::string(p.param.name);
                         });

// Measures with the measurer class under render/ and not with ReferencePage::extent, so the tests
// below also tie its widths to the painted cells.
int32_t measured(const std::string& bytes, int32_t fontSize) {
    GdiMeasurer measurer;
    measurer.selectFont(kArial, fontSize);
    return measurer.width(bytes.data(), bytes.size());
}

TEST(Render, EscapedRunsJoinWithoutGapInOneCell) {
    PageUnderTest page(kW, kH);
    page.addLine(10, 16, kYellow, kBlue, "AAAA\\rBBBB");
    ASSERT_TRUE(page.render());

    const Pixel yellow = colorToPixel(kYellow), red = colorToPixel(kRed),
                blue = colorToPixel(kBlue);
    const int32_t first = measured("AAAA", 16);
    const int32_t total = first + measured("BBBB", 16);
    // As a pixel, kBlue equals the page's initial fill. A row outside the cell that rendering left
    // unwritten would enlarge this box and fail the edge checks.
    const Box cell = boundsOf(page, blue);
    ASSERT_FALSE(cell.empty());
    EXPECT_EQ(0, cell.left);
    EXPECT_EQ(10, cell.top);
    EXPECT_EQ(total - 1, cell.right);
    const Box yellowInk = boundsOf(page, yellow), redInk = boundsOf(page, red);
    ASSERT_FALSE(yellowInk.empty());
    ASSERT_FALSE(redInk.empty());
    // first is the column where the second run begins: yellow ink must end before it and red ink
    // must not start earlier.
    EXPECT_LT(yellowInk.right, first);
    EXPECT_GE(redInk.left, first);
    // A gap between the runs would show as 0, which is none of the three colours allowed inside
    // the cell.
    for (int32_t y = cell.top; y <= cell.bottom; ++y)
        for (int32_t x = 0; x < total; ++x) {
            const Pixel p = page.at(x, y);
            ASSERT_TRUE(p == yellow || p == red || p == blue) << x << "," << y << " " << p;
        }
    // Outside the rows of the cell the whole width must be 0; beside the cell, the column just
    // right of it is probed.
    for (int32_t y = 0; y < kH; ++y) {
        if (y >= cell.top && y <= cell.bottom) {
            EXPECT_EQ(0u, page.at(total, y)) << "row " << y;
            continue;
        }
        for (int32_t x = 0; x < kW; ++x) ASSERT_EQ(0u, page.at(x, y)) << x << "," << y;
    }
}

TEST(Render, AutoCentredTitleCellLiesWhereExpected) {
    PageUnderTest page(kW, kH);
    page.setTitle("Centre");
    page.showTitle(40, 20, true, kYellow, kNavy);
    ASSERT_TRUE(page.render());
    const Box cell = boundsOf(page, colorToPixel(kNavy));
    ASSERT_FALSE(cell.empty());
    const int32_t w = measured("Centre", 20);
    EXPECT_EQ((kW - w) / 2, cell.left);
    EXPECT_EQ((kW - w) / 2 + w - 1, cell.right);
    // The cell is 20 high in a band of 40, so its top is (40 - 20) / 2 = 10.
    EXPECT_EQ(10, cell.top);
    // The box lies behind the characters only, not across the band.
    EXPECT_EQ(0u, page.at(0, 10));
    EXPECT_EQ(0u, page.at(kW - 1, 10));
}

TEST(Render, EmptyPageIsTransparentEverywhere) {
    PageUnderTest page(kW, kH);
    // The title is stored but never switched on, so it must not be drawn, and all 24,000 pixels
    // must change from the initial fill to 0.
    page.setTitle("not shown");
    ASSERT_TRUE(page.render());
    EXPECT_EQ(static_cast<size_t>(kW) * kH, countOf(page, 0u));
}

TEST(Render, NothingHappensWithoutPageLayerOrGeometry) {
    PageUnderTest page(kW, kH);
    page.addLine(0, 16, kYellow, kBlue, "text");
    // The instance always gives the layer's own size; the renderer is given views without.
    PageToRender view = page.plugin.pageToRender();
    view.pageLayer = nullptr;
    EXPECT_TRUE(page.render(view));

    const int32_t geometries[][2] = {{0, kH}, {kW, 0}, {-5, kH}, {kW, -1}};
    for (const auto& g : geometries) {
        // A new view for each size undoes the null layer set above and the size of the previous
        // round.
        view = page.plugin.pageToRender();
        view.displayWidth = g[0];
        view.displayHeight = g[1];
        EXPECT_TRUE(page.render(view));
    }
    // The initial fill is intact everywhere, which shows that the calls neither drew nor cleared
    // anything.
    EXPECT_EQ(static_cast<size_t>(kW) * kH, countOf(page, 0x000000FFu));
}

TEST(Render, SmallestDisplay) {
    PageUnderTest page(1, 1);
    // The cell is far larger than the single pixel and must be clipped to it. Whether the glyph
    // has ink in that corner depends on the font, so both colours pass.
    page.addLine(0, 16, kYellow, kBlue, "W");
    ASSERT_TRUE(page.render());
    const Pixel p = page.at(0, 0);
    EXPECT_TRUE(p == colorToPixel(kBlue) || p == colorToPixel(kYellow)) << std::hex << p;
}

TEST(Render, ManyPagesLeaveNoGdiObjectBehind) {
    PageUnderTest page(kW, kH);
    page.setTitle("Leak check");
    // The title has the same size as the lines, 16, so one font can serve both; another size would
    // change the object counts expected below.
    page.showTitle(24, 16, true, kYellow, kGrey);
    for (int32_t i = 0; i < 4; ++i)
        page.addLine(24 + 18 * i, 16, kGreen, kNavy, "line \\rwith \\gescapes");
    // Created after the page is set up and before the first render, so that it sees the objects
    // which rendering makes.
    GdiCallTracker tracker;
    ASSERT_TRUE(page.render());
    // The section, its context and the one font of title and lines stay with the instance
    // from page to page, and nothing else; later pages make nothing new.
    EXPECT_EQ(3u, tracker.liveTotal());
    // The live count alone would miss objects made and deleted again within a page; comparing the
    // total of creations catches them.
    const size_t made = tracker.creations();
    for (int i = 1; i < 200; ++i) {
        ASSERT_TRUE(page.render());
        ASSERT_EQ(3u, tracker.liveTotal()) << "after page " << i;
    }
    EXPECT_EQ(made, tracker.creations());
    // A new size makes a new section in place of the old one.
    page.plugin.SetGeometry(kW + 8, kH);
    // The layer has to be allocated again to match the new geometry before the next render.
    page.plugin.AllocateLayers();
    ASSERT_TRUE(page.render());
    EXPECT_EQ(3u, tracker.liveTotal());
    page.plugin.FreeLayers();
    // Freeing the layers must release the font as well as the section and its context.
    EXPECT_EQ(0u, tracker.liveTotal());
}

}  // namespace
}  // namespace qel
