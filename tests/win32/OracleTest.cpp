// The product's layout and renderer against their oracles on a corpus of prose with
// escapes, control lines, empty lines and fonts of every style, in every line mode, with
// and without the title band and the split last line: the layout measuring every prefix
// alone must give the same pages line for line, and the first renderer (a screen bitmap
// read back at 24 bits) the same pageLayer pixel for pixel. Page after page, so that the
// carried rows, the font and colour changes and the kept drawing surface all take part; and
// title bands whose centring has odd rows or columns to spare, or none.
// The code page 932 and 936 suites run in processes of their own.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "render/GdiMeasurer_win32.h"
#include "render/PageBuilder.h"
#include "render/PageRenderer_win32.h"
#include "tests/win32/GdiCallTracker.h"
#include "tests/win32/LiteralMeasurer.h"
#include "tests/win32/LiteralRenderer.h"
#include "tests/win32/ReferencePage.h"

namespace qel {
namespace {

using testing::fontRecord;

// Every line mode of the layout; modes that the layout gains are added here.
const LineMode kLineModes[] = {LineMode::Cut, LineMode::AutoTurn, LineMode::IgnoreEnter,
                               LineMode::WordWrap, LineMode::WordWrapIgnoreEnter};

struct Style {
    const char* name;
    FontRecord font;
};

const Style kStyles[] = {
    {"regular", fontRecord("Arial")},
    {"bold", fontRecord("Arial", FW_BOLD)},
    {"italic", fontRecord("Arial", 0, 1)},
    {"underlined", fontRecord("Arial", 0, 0, 1)},
    {"bold italic underlined struck", fontRecord("Arial", FW_BOLD, 1, 1, 1)},
};

struct Geometry {
    const char* name;
    int32_t width, height;
    int32_t title;        // band rows, 0 for none
    bool splitLastLine;   // the MoveUp transition's split line and carried rows
    int pages;
};

const Geometry kGeometries[] = {
    {"400x400", 400, 400, 0, false, 4},
    {"400x400 band, split lines", 400, 400, 32, true, 4},
    {"300x90 split lines", 300, 90, 0, true, 6},
    {"1920x1080 band", 1920, 1080, 40, false, 1},
};

// Prose in the code page's own characters. doubleBytes are characters of two bytes each,
// joined into the words; none of them is wider than the narrowest display.
std::string corpus(const std::vector<std::string>& doubleBytes) {
    std::string dbcs;
    for (const std::string& c : doubleBytes) dbcs += c;
    const std::string paragraphs[] = {
        "Every prefix is measured again: \\rred\\g green \\c000000255blue\\y and on, "
        "WWWW iiii mmmm " + dbcs + " words " + dbcs + dbcs + " run to the edge and wrap.\r\n",
        "_s20\r\n",
        "A larger size " + dbcs + " with two \\\\ backslashes and \\x no escape \\c12 short; "
        "tabs\tand  double  spaces.\r\n",
        "\r\n",
        "_c255128000\r\n",
        "_h is no command\r\n",
        "Orange lines follow " + dbcs + ", a trailing backslash\\\r\n",
        "_s12\r\n",
        "Small print that goes on and on without a line end so that it must break several "
        "times at the display edge, " + dbcs + dbcs + dbcs + " and ends here.\n",
        "_y\r\n",
        "_s16\r\n",
    };
    std::string text;
    while (text.size() < 12000)
        for (const std::string& p : paragraphs) text += p;
    return text;
}

const std::vector<std::string> kCp1252Characters = {"\xE9", "\xFC", "\xDF", "\x80"};
const std::vector<std::string> kCp932Characters = {"\x93\xFA", "\x96\x7B", "\x8C\xEA",
                                                   "\x95\x5C", "\x83\x5C"};
const std::vector<std::string> kCp936Characters = {"\xD6\xD0", "\xCE\xC4", "\xD7\xD6",
                                                   "\x81\x5C", "\xBA\xBA"};

struct Page {
    size_t consumed = 0;
    PageCursor cursor;
};

void layOut(PageCursor& cursor, const std::string& text, TextMeasurer& measurer,
            const PageSettings& settings, size_t* consumed) {
    cursor.lineCount = 0;
    resetLineTable(cursor);
    measurer.selectFont(cursor.currentFont, cursor.currentFontSize);
    cursor.pageTopOffset = cursor.carryRows;
    *consumed = layOutPage(cursor, text, &measurer, settings);
}

::testing::AssertionResult sameLayout(const PageCursor& want, size_t wantConsumed,
                                      const PageCursor& got, size_t gotConsumed) {
    if (wantConsumed != gotConsumed)
        return ::testing::AssertionFailure() << "consumed " << gotConsumed << ", not " << wantConsumed;
    if (want.lineCount != got.lineCount || want.carryRows != got.carryRows ||
        want.firstLineExtent != got.firstLineExtent || want.currentFontSize != got.currentFontSize ||
        want.currentTextColor != got.currentTextColor)
        return ::testing::AssertionFailure()
               << "lines " << got.lineCount << "/" << want.lineCount << ", carry " << got.carryRows
               << "/" << want.carryRows << ", extent " << got.firstLineExtent << "/"
               << want.firstLineExtent;
    for (int i = 0; i < want.lineCount; ++i) {
        const TextLine& a = want.lineTable[i];
        const TextLine& b = got.lineTable[i];
        if (a.text != b.text || a.y != b.y || a.fontSize != b.fontSize ||
            a.textColor != b.textColor || a.backColor != b.backColor)
            return ::testing::AssertionFailure() << "line " << i << ": \"" << b.text
                                                 << "\" at " << b.y << ", not \"" << a.text
                                                 << "\" at " << a.y;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult samePixels(const std::vector<Pixel>& want,
                                      const std::vector<Pixel>& got, int32_t width) {
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != got[i])
            return ::testing::AssertionFailure()
                   << "pixel (" << i % width << ", " << i / width << ") is " << std::hex
                   << got[i] << ", not " << want[i];
    return ::testing::AssertionSuccess();
}

void expectBothWaysEqual(const std::vector<std::string>& characters) {
    const std::string text = corpus(characters);
    const LeadBytePredicate lead = [](uint8_t b) { return IsDBCSLeadByte(b) != 0; };
    for (const Geometry& g : kGeometries)
        for (LineMode mode : kLineModes)
            for (const Style& style : kStyles) {
                SCOPED_TRACE(std::string(g.name) + ", mode " +
                             std::to_string(static_cast<int>(mode)) + ", " + style.name);
                PageSettings settings;
                settings.mode = mode;
                settings.displayWidth = g.width;
                settings.displayHeight = g.height;
                settings.top = g.title;
                settings.splitLastLine = g.splitLastLine;

                PageCursor literal, product;
                literal.currentFont = product.currentFont = style.font;
                testing::LiteralMeasurer literalMeasurer;
                GdiMeasurer productMeasurer;
                std::unique_ptr<RenderSurface> surface;  // kept across the pages
                const size_t pixels = static_cast<size_t>(g.width) * g.height;
                std::vector<Pixel> want(pixels, 0xFF), got(pixels, 0xFF);

                size_t at = 0;
                for (int page = 0; page < g.pages && at < text.size(); ++page) {
                    SCOPED_TRACE("page " + std::to_string(page));
                    const std::string rest = text.substr(at);
                    size_t wantConsumed = 0, gotConsumed = 0;
                    layOut(literal, rest, literalMeasurer, settings, &wantConsumed);
                    layOut(product, rest, productMeasurer, settings, &gotConsumed);
                    ASSERT_TRUE(sameLayout(literal, wantConsumed, product, gotConsumed));
                    ASSERT_GT(wantConsumed, 0u);
                    at += wantConsumed;

                    PageToRender view;
                    view.title.shown = g.title > 0;
                    view.title.text = "Title " + characters[0] + " \\r band";
                    view.title.font = style.font;
                    view.title.fontSize = g.title > 0 ? g.title - 6 : 0;
                    view.title.color = 0x0000FFFF;
                    view.title.backColor = 0x00404040;
                    view.title.autoCenter = page % 2 == 0;
                    view.title.height = g.title;
                    view.lines = product.lineTable;
                    view.lineCount = product.lineCount;
                    view.displayWidth = g.width;
                    view.displayHeight = g.height;
                    view.pageTopOffset = product.pageTopOffset;
                    view.cutLines = product.linesCut;
                    view.pageLayer = want.data();
                    testing::renderPageLiterally(view, lead);
                    view.pageLayer = got.data();
                    view.surface = &surface;
                    renderPageWithGdi(view, lead);
                    ASSERT_TRUE(samePixels(want, got, g.width));
                }
            }
}

TEST(Oracle, Cp1252PagesAreTheSameBothWays) {
    ASSERT_EQ(1252u, GetACP());
    // The width table serves this code page; without it the comparison would show nothing new.
    GdiMeasurer measurer;
    measurer.selectFont(fontRecord("Arial"), 16);
    EXPECT_TRUE(measurer.usesWidthTable());
    expectBothWaysEqual(kCp1252Characters);
}

// More fonts on a page than the renderer keeps: the fonts it drops are never in use, the
// pixels stay those of the first renderer, and the fonts it keeps stay bounded.
TEST(Oracle, MoreFontsThanKeptGiveTheSamePixels) {
    const int32_t w = 300, h = 400;
    PageCursor cursor;
    for (int i = 0; i < 14; ++i) {
        TextLine& line = cursor.lineTable[i];
        line.y = 2 + 27 * i;
        line.fontSize = 10 + i;
        line.textColor = 0x0000FFFF - 0x1000 * static_cast<ColorValue>(i);
        line.backColor = 0x00200000;
        line.font = kStyles[i % 5].font;
        line.text = "Size " + std::to_string(10 + i) + " \\rred\\g green";
    }
    PageToRender view;
    view.lines = cursor.lineTable;
    view.lineCount = 14;
    view.displayWidth = w;
    view.displayHeight = h;
    const LeadBytePredicate lead = [](uint8_t b) { return IsDBCSLeadByte(b) != 0; };
    std::vector<Pixel> want(static_cast<size_t>(w) * h), got(want.size());
    view.pageLayer = want.data();
    testing::renderPageLiterally(view, lead);
    testing::GdiCallTracker tracker;
    {
        std::unique_ptr<RenderSurface> surface;
        view.pageLayer = got.data();
        view.surface = &surface;
        for (int page = 0; page < 3; ++page) {
            renderPageWithGdi(view, lead);
            ASSERT_TRUE(samePixels(want, got, w)) << "page " << page;
            EXPECT_LE(tracker.liveTotal(), 2u + 8u);
        }
    }
    EXPECT_EQ(0u, tracker.liveTotal());
}

// The title band alone, where centring has something to decide: spare rows and columns odd
// and even, a font taller than its band, a title wider than the display, centring off.
TEST(Oracle, TitlesArePlacedAsTheFirstRendererPlacesThem) {
    const struct {
        const char* what;
        int32_t width, band, fontSize;
        const char* text;
        bool centred;
    } cases[] = {
        {"even spare rows", 300, 40, 20, "Centred", true},
        {"odd spare rows", 300, 41, 20, "Centred", true},
        {"odd spare columns", 301, 40, 20, "Centred", true},
        {"a font taller than its band", 300, 24, 40, "Tall", true},
        {"a title wider than the display", 120, 40, 24, "A title far wider than this", true},
        {"not centred", 300, 40, 20, "Corner", false},
    };
    const LeadBytePredicate lead = [](uint8_t b) { return IsDBCSLeadByte(b) != 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t height = 80;
        PageToRender view;
        view.title.shown = true;
        view.title.text = c.text;
        view.title.font = fontRecord("Arial");
        view.title.fontSize = c.fontSize;
        view.title.color = 0x0000FFFF;
        view.title.backColor = 0x00404040;
        view.title.autoCenter = c.centred;
        view.title.height = c.band;
        view.displayWidth = c.width;
        view.displayHeight = height;
        std::vector<Pixel> want(static_cast<size_t>(c.width) * height, 0xFF), got(want);
        view.pageLayer = want.data();
        testing::renderPageLiterally(view, lead);
        view.pageLayer = got.data();
        renderPageWithGdi(view, lead);
        ASSERT_TRUE(samePixels(want, got, c.width));
        // The title was drawn: the comparison was of something.
        EXPECT_NE(std::count(want.begin(), want.end(), Pixel{0}),
                  static_cast<std::ptrdiff_t>(want.size()));
    }
}

TEST(OracleCp932, PagesAreTheSameBothWays) {
    ASSERT_EQ(932u, GetACP());
    expectBothWaysEqual(kCp932Characters);
}

TEST(OracleCp936, PagesAreTheSameBothWays) {
    ASSERT_EQ(936u, GetACP());
    expectBothWaysEqual(kCp936Characters);
}

}  // namespace
}  // namespace qel
