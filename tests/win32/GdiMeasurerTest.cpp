// The layout's GDI measurer: widths in the selected font, the same as the drawn extents,
// and no handle left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "engine/Services.h"
#include "render/GdiMeasurer_win32.h"
#include "tests/win32/GdiCallTracker.h"
#include "tests/win32/ReferencePage.h"

namespace qel {
namespace {

using testing::GdiCallTracker;
using testing::PageUnderTest;
using testing::boundsOf;
using testing::fontRecord;

// Passes the length explicitly, as width() takes a pointer and a count.
int32_t widthOf(TextMeasurer& m, const std::string& s) { return m.width(s.data(), s.size()); }

// Compares widths with each other and not with fixed numbers, so the result does not hang on the
// exact metrics of the installed font.
TEST(GdiMeasurer, WidthFollowsTheSelectedFont) {
    GdiMeasurer m;
    m.selectFont(fontRecord("Arial"), 16);
    const int32_t small = widthOf(m, "Measure me");
    EXPECT_GT(small, 0);
    EXPECT_LT(widthOf(m, "Measure"), small);
    m.selectFont(fontRecord("Arial"), 32);
    // Twice the size must give more than one and a half times the width: from 70 the result must
    // exceed 105. The margin allows for hinting and rounding.
    EXPECT_GT(widthOf(m, "Measure me"), small + small / 2);
    m.selectFont(fontRecord("Arial", 700), 16);
    EXPECT_GT(widthOf(m, "Measure me"), small);
    // Going back to the first font must give the first width again, so nothing of the fonts
    // between may linger.
    m.selectFont(fontRecord("Arial"), 16);
    EXPECT_EQ(small, widthOf(m, "Measure me"));
}

TEST(GdiMeasurer, NothingToMeasureIsZero) {
    GdiMeasurer m;
    m.selectFont(fontRecord("Arial"), 16);
    EXPECT_EQ(0, m.width("abc", 0));
    // A null text is measured as 0 even when the length claims three characters.
    EXPECT_EQ(0, m.width(nullptr, 3));
}

TEST(GdiMeasurer, FaceNameWithoutTerminatorIsCut) {
    FontRecord font = fontRecord("Arial");
    // Fills the whole array and leaves no terminator, so selectFont must not rely on finding one.
    for (char& c : font.lfFaceName) c = 'A';
    GdiMeasurer m;
    m.selectFont(font, 16);
    EXPECT_GT(widthOf(m, "text"), 0);
}

TEST(GdiMeasurer, WidthIsTheWidthTheRendererPaints) {
    struct Case {
        const char* text;
        FontRecord font;
        int32_t size;
    };
    const Case cases[] = {
        {"Hello, world", fontRecord("Arial"), 16},
        {"iiiiWWWW....", fontRecord("Arial"), 23},
        {"Bold text here", fontRecord("Arial", 700), 18},
        {"Italic and underlined", fontRecord("Arial", 400, 1, 1), 20},
        {"Struck out", fontRecord("Arial", 0, 0, 0, 1), 12},
    };
    for (const Case& c : cases) {
        PageUnderTest page(400, 60);
        page.addLine(0, c.size, 0x0000FFFF, 0x00FF0000, c.text, c.font);
        ASSERT_TRUE(page.render());
        // Finds the box of the pixels in the second colour passed to addLine, which shows how far
        // the text cell was painted.
        const auto cell = boundsOf(page, colorToPixel(0x00FF0000));
        GdiMeasurer m;
        m.selectFont(c.font, c.size);
        // right is the last painted column, counted from 0, so a cell of width 100 ends at 99 and
        // the width is right + 1.
        EXPECT_EQ(widthOf(m, c.text), cell.right + 1) << c.text;
    }
}

TEST(GdiMeasurer, HoldsOneFontAndGivesEverythingBack) {
    GdiCallTracker tracker;
    {
        GdiMeasurer m;
        for (int32_t size = 6; size < 60; ++size) {
            m.selectFont(fontRecord("Arial"), size);
            // Still one object after each of the 54 sizes: selecting a new font must delete the
            // one before.
            ASSERT_EQ(1u, tracker.liveObjects()) << size;
            widthOf(m, "x");
        }
        EXPECT_EQ(1u, tracker.liveDCs());
        EXPECT_EQ(1u, tracker.liveWindowDCs());
    }
    EXPECT_EQ(0u, tracker.liveTotal());
    { GdiMeasurer unused; }
    EXPECT_EQ(0u, tracker.liveTotal());
}

TEST(GdiMeasurer, IsTheMeasurerOfThePlatformServices) {
    auto m = defaultServices().createMeasurer();
    ASSERT_NE(nullptr, m);
    // Checks the concrete type behind the interface, since another measurer could return plausible
    // widths as well.
    EXPECT_NE(nullptr, dynamic_cast<GdiMeasurer*>(m.get()));
    m->selectFont(fontRecord("Arial"), 16);
    EXPECT_GT(widthOf(*m, "abc"), 0);
}

}  // namespace
}  // namespace qel
