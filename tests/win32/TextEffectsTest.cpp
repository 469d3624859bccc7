// Outline, shadow and alignment with real fonts. Through the exports: a page played with the
// lines equals the page this test works out from the same text played without them (its
// text pixels widened by the round pen, moved for the shadow, lines moved sideways by the
// widths the test measures itself). In the process: the layout with them is the layout
// without them, but for where the lines start, in every line mode.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GdiHandles.h"
#include "render/ColorEscapes.h"
#include "render/GdiMeasurer_win32.h"
#include "render/PageBuilder.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/HostHarness.h"
#include "tests/win32/ReferencePage.h"

namespace qeltest {
namespace {

constexpr int kW = 360, kH = 150;
constexpr int kSize = 24;       // TextFontSize: the lines' cells are this tall
constexpr int kBand = 30;       // TitleHeight when the title is shown
constexpr COLORREF kYellow = 0x0000FFFF;
using Frame = std::vector<uint32_t>;  // kW x kH, 0x00RRGGBB, top row first

const char kLines[] = "Outlined Wg&q\r\nshadow 12 ok\r\nAVAW\r\n";
constexpr int kLineCount = 3;

// One page played through the exports into a window over a black background, read back
// from the window once it shows and holds.
Frame play(const ScratchDir& dir, const std::string& text, bool title) {
    static int serial = 0;
    const std::string path = dir.writeText("effects" + std::to_string(++serial) + ".txt", text, 1000);
    Plugin plugin;
    EXPECT_TRUE(plugin.loaded());
    if (!plugin.loaded()) return {};
    TestWindow window(kW, kH, RGB(255, 0, 255));
    QelInstance* instance = plugin.create();
    plugin.setParams(instance, kW, kH, 0, 0, 1, 0, 0, 0, 1000);
    plugin.setParent(instance, window.hwnd());
    auto set = [&](int index, const std::string& value) {
        plugin.setParamValue(instance, static_cast<uint32_t>(index), value.c_str());
    };
    set(QEL_PARAM_TEXT_FILE_NAME, path);
    set(QEL_PARAM_FONT_NAME, "Arial");
    set(QEL_PARAM_TEXT_FONT_SIZE, std::to_string(kSize));
    set(QEL_PARAM_TEXT_COLOR, std::to_string(kYellow));
    set(QEL_PARAM_BG_COLOR, "0");
    set(QEL_PARAM_TRANSITION_IN, "0");
    set(QEL_PARAM_DELAY, "30");
    set(QEL_PARAM_DISP_TITLE_FLAG, title ? "1" : "0");
    set(QEL_PARAM_TITLE_HEIGHT, std::to_string(kBand));
    set(QEL_PARAM_TITLE_FONT_SIZE, "40");  // taller than the band: cut at its bottom
    set(QEL_PARAM_TITLE_STR, "Title gjq");
    set(QEL_PARAM_TITLE_COLOR, std::to_string(RGB(255, 255, 255)));
    EXPECT_EQ(1, plugin.run(instance));
    Frame shown, last;
    const bool held = pumpUntil(
        [&] {
            shown = readWindowPixels(window.hwnd(), 0, 0, kW, kH);
            bool drawn = false;
            for (uint32_t p : shown) drawn = drawn || p == 0x00FFFF00;
            const bool same = drawn && shown == last;
            last = shown;
            return same;
        },
        5000);
    EXPECT_TRUE(held) << "the page never showed";
    plugin.stop(instance);
    plugin.destroy(instance);
    return shown;
}

struct LineLook {
    int outline = 0;
    uint32_t outlinePixel = 0;
    int shadow = 0;
    uint32_t shadowPixel = 0;
    int shift = 0;  // columns the line moves right
};

// The page the rules make of the plain page: each line's rows moved right by its shift, then
// its text (what is not 0 in its rows) with the pixels within outline + 1/2 of it in the
// outline colour, and that text and outline moved shadow pixels right and down in the shadow
// colour, each only where nothing else is, and never above the text area.
Frame modelled(const Frame& plain, int top, const std::vector<LineLook>& looks) {
    auto lineOf = [&](int y) { return y < top ? -1 : (y - top) / kSize < kLineCount ? (y - top) / kSize : -1; };
    Frame moved(plain.size(), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int line = lineOf(y);
            const int from = x - (line >= 0 ? looks[static_cast<size_t>(line)].shift : 0);
            if (from >= 0) moved[static_cast<size_t>(y) * kW + x] = plain[static_cast<size_t>(y) * kW + from];
        }
    auto text = [&](int x, int y, int line) {
        return x >= 0 && x < kW && y >= top && y < kH && lineOf(y) == line &&
               moved[static_cast<size_t>(y) * kW + x] != 0;
    };
    auto outlined = [&](int x, int y, int line) {
        const int n = looks[static_cast<size_t>(line)].outline;
        for (int dy = -n; dy <= n && n > 0; ++dy)
            for (int dx = -n; dx <= n; ++dx)
                if (dx * dx + dy * dy <= (n + 0.5) * (n + 0.5) && text(x + dx, y + dy, line)) return true;
        return false;
    };
    Frame out = moved;
    for (int y = top; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t& p = out[static_cast<size_t>(y) * kW + x];
            if (p != 0) continue;
            for (int line = kLineCount; line-- > 0 && p == 0;)
                if (outlined(x, y, line)) p = looks[static_cast<size_t>(line)].outlinePixel;
            for (int line = kLineCount; line-- > 0 && p == 0;) {
                const int s = looks[static_cast<size_t>(line)].shadow;
                if (s > 0 && y - s >= top && x - s >= 0 && (text(x - s, y - s, line) || outlined(x - s, y - s, line)))
                    p = looks[static_cast<size_t>(line)].shadowPixel;
            }
        }
    return out;
}

::testing::AssertionResult sameFrame(const Frame& want, const Frame& got) {
    if (want.size() != got.size()) return ::testing::AssertionFailure() << "no frame";
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != got[i])
            return ::testing::AssertionFailure() << "pixel (" << i % kW << ", " << i / kW << ") is "
                                                 << std::hex << got[i] << ", not " << want[i];
    return ::testing::AssertionSuccess();
}

// The drawn width of a line of kLines in Arial at the lines' size, measured here.
int measured(const std::string& bytes) {
    qel::ScopedDC dc(CreateCompatibleDC(nullptr));
    qel::ScopedFont font(CreateFontA(kSize, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                     NONANTIALIASED_QUALITY, FF_SWISS, "Arial"));
    qel::ScopedSelect selected(dc.get(), font.get());
    SIZE size{};
    GetTextExtentPoint32A(dc.get(), bytes.data(), static_cast<int>(bytes.size()), &size);
    return size.cx;
}

class TextEffects : public ::testing::Test {
protected:
    ScratchDir dir;
};

TEST_F(TextEffects, PagesAreThePlainPageWithTheirEffects) {
    const uint32_t black = 0x00000001;  // what a black stroke is drawn as
    const int widths[] = {measured("Outlined Wg&q"), measured("shadow 12 ok"), measured("AVAW")};
    struct Case {
        const char* what;
        std::string head;   // control lines before the text
        bool title;
        std::vector<LineLook> looks;
        std::string middle = "";  // control lines after the first line
    };
    auto all = [](LineLook look) { return std::vector<LineLook>(kLineCount, look); };
    const Case cases[] = {
        {"black outline of 2", "_o2\r\n", false, all({2, black})},
        {"outline of 1", "_o1\r\n", false, all({1, black})},
        {"outline of 8 in blue", "_o8000000255\r\n", false, all({8, 0x000000FF})},
        {"black shadow of 3", "_h3\r\n", false, all({0, 0, 3, black})},
        {"outline and shadow", "_O2000255000\r\n_H4255000000\r\n", false, all({2, 0x0000FF00, 4, 0x00FF0000})},
        {"a colour given as 000000000", "_o3000000000\r\n_h1256256256\r\n", false, all({3, black, 1, black})},
        {"under the title band", "_o4\r\n_h3\r\n", true, all({4, black, 3, black})},
        {"from the second line on", "", false, {{}, {2, black, 2, 0x00FF0000}, {2, black, 2, 0x00FF0000}},
         "_o2\r\n_h2255000000\r\n"},
        {"right-aligned", "_a2\r\n", false,
         {{0, 0, 0, 0, kW - widths[0]}, {0, 0, 0, 0, kW - widths[1]}, {0, 0, 0, 0, kW - widths[2]}}},
        {"centred with an outline", "_a1\r\n_o2255255255\r\n", true,
         {{2, 0x00FFFFFF, 0, 0, (kW - widths[0]) / 2}, {2, 0x00FFFFFF, 0, 0, (kW - widths[1]) / 2},
          {2, 0x00FFFFFF, 0, 0, (kW - widths[2]) / 2}}},
    };
    const Frame plain = play(dir, kLines, false);
    const Frame plainTitled = play(dir, kLines, true);
    ASSERT_EQ(plain.size(), static_cast<size_t>(kW) * kH);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kLines;
        text.insert(text.find("\r\n") + 2, c.middle);
        const Frame got = play(dir, c.head + text, c.title);
        const Frame want = modelled(c.title ? plainTitled : plain, c.title ? kBand : 0, c.looks);
        EXPECT_TRUE(sameFrame(want, got));
        EXPECT_FALSE(sameFrame(c.title ? plainTitled : plain, got)) << "the lines changed nothing";
    }
}

// The lines' bytes, colour escapes and changes of size included, with the three lines in
// them, or with each of them made a line that is no command of the same length.
std::string prose(bool withEffects) {
    const std::vector<std::string> lines = {
        "_o2", "_h2", "_a1", "Text over a picture, with an outline and a shadow, WWW iii mmm.",
        "_o8255255255", "Short.", "", "_h1000000000", "_a2",
        "A \\rred\\y word and more words to wrap at the edge of the display, again and again.",
        "_s30", "_o0", "Big words at the end of it all", "_a0", "_h0",
        "tail tail tail tail tail tail tail tail tail tail tail tail tail tail tail tail"};
    std::string text;
    for (std::string line : lines) {
        const bool effect =
            line.size() > 1 && line[0] == '_' && (line[1] == 'o' || line[1] == 'h' || line[1] == 'a');
        if (effect && !withEffects) line[1] = 'q';
        text += line + "\r\n";
    }
    return text;
}

TEST(TextEffectsLayout, LayoutUnchangedInEveryLineModeWithRealFonts) {
    using namespace qel;
    const LeadBytePredicate lead = [](uint8_t b) { return IsDBCSLeadByte(b) != 0; };
    for (int32_t mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // Where line feeds are dropped a control line counts only at the start of a line.
        const std::string with = dropsLineFeeds(lineModeOf(mode)) ? "_o2\r\n_h3\r\n_a2\r\n" + prose(false)
                                                                    : prose(true);
        const std::string without = dropsLineFeeds(lineModeOf(mode)) ? "_q2\r\n_q3\r\n_q2\r\n" + prose(false)
                                                                       : prose(false);
        PageSettings settings;
        settings.mode = lineModeOf(mode);
        settings.displayWidth = 300;
        settings.displayHeight = 90;
        settings.top = 12;
        settings.lineSpace = 2;
        settings.splitLastLine = mode % 2 == 1;
        PageCursor a, b;
        a.currentFont = b.currentFont = qel::testing::fontRecord("Arial");
        GdiMeasurer ma, mb;
        size_t atA = 0, atB = 0;
        bool aligned = false;
        for (int page = 0; atA < with.size(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            ASSERT_LT(page, 40);
            for (auto [cursor, measurer] : {std::pair{&a, &ma}, std::pair{&b, &mb}}) {
                cursor->lineCount = 0;
                resetLineTable(*cursor);
                measurer->selectFont(cursor->currentFont, cursor->currentFontSize);
                cursor->pageTopOffset = cursor->carryRows;
            }
            const size_t usedA = layOutPage(a, with.substr(atA), &ma, settings);
            const size_t usedB = layOutPage(b, without.substr(atB), &mb, settings);
            ASSERT_EQ(usedB, usedA);
            atA += usedA;
            atB += usedB;
            ASSERT_EQ(b.lineCount, a.lineCount);
            EXPECT_EQ(b.carryRows, a.carryRows);
            EXPECT_EQ(b.firstLineExtent, a.firstLineExtent);
            for (int i = 0; i < a.lineCount; ++i) {
                const TextLine& la = a.lineTable[i];
                const TextLine& lb = b.lineTable[i];
                ASSERT_EQ(lb.text, la.text) << "line " << i;
                EXPECT_EQ(lb.y, la.y) << la.text;
                EXPECT_EQ(lb.fontSize, la.fontSize) << la.text;
                EXPECT_EQ(0, lb.x);
                if (la.text.empty() || la.effects.align == LineAlign::Left) {
                    EXPECT_EQ(0, la.x) << la.text;
                    continue;
                }
                // The drawn width, escapes left out, measured here in the line's font (the
                // next page selects the layout's font again).
                ma.selectFont(la.font, la.fontSize);
                int32_t drawn = 0;
                for (const DrawnSegment& s : splitColorEscapes(la.text, 0, lead))
                    drawn += ma.width(s.bytes.data(), s.bytes.size());
                const int32_t room = settings.displayWidth - drawn;
                const int32_t want = room <= 0 ? 0 : la.effects.align == LineAlign::Right ? room : room / 2;
                EXPECT_EQ(want, la.x) << la.text;
                aligned = aligned || la.x > 0;
            }
        }
        EXPECT_EQ(without.size(), atB);
        EXPECT_TRUE(aligned);
    }
}

}  // namespace
}  // namespace qeltest
