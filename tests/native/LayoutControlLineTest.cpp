// Control lines: lines that begin with "_" change the size or colour of the lines after
// them and are never shown.
#include <gtest/gtest.h>

#include <string>

#include "tests/native/LayoutStage.h"

namespace qel {
namespace {

constexpr ColorValue kStartColor = 0x00123456;

struct ControlCase {
    const char* line;
    int32_t fontSize;     // of the line behind the control line
    ColorValue color;
};

TEST(LayoutControlLines, Commands) {
    const ControlCase cases[] = {
        {"_s20", 20, kStartColor},
        {"_S20", 20, kStartColor},
        {"_s 20", 20, kStartColor},
        {"_s+20px", 20, kStartColor},
        {"_s6", 6, kStartColor},
        {"_s128", 128, kStartColor},
        {"_s0006", 6, kStartColor},
        {"_s5", 16, kStartColor},
        {"_s129", 16, kStartColor},
        {"_s-20", 16, kStartColor},
        {"_s99999999999999999999", 16, kStartColor},
        {"_s", 16, kStartColor},
        {"_sx20", 16, kStartColor},
        {"_y", 16, 0x0000FFFF},
        {"_r", 16, 0x000000FF},
        {"_red", 16, 0x000000FF},
        {"_R", 16, 0x000000FF},
        {"_g", 16, 0x0000FF00},
        {"_G", 16, 0x0000FF00},
        {"_b", 16, 0x00FF0000},
        {"_blue", 16, 0x00FF0000},
        {"_c255000000", 16, 0x000000FF},
        {"_C000255000", 16, 0x0000FF00},
        {"_c001002003 and more", 16, 0x00030201},
        {"_c300256999", 16, 0x00E7002C},
        {"_c25500000", 16, kStartColor},
        {"_c2550x0000", 16, kStartColor},
        {"_c 255000000", 16, kStartColor},
        {"_h", 16, kStartColor},
        {"_", 16, kStartColor},
        {"__r", 16, kStartColor},
    };
    for (const ControlCase& c : cases) {
        LayoutStage s;
        s.setHeight(400);
        s.settings.setTextColor(kStartColor);
        s.start(std::string(c.line) + "\nab\n");
        ASSERT_TRUE(s.page()) << c.line;
        ASSERT_LE(1, s.plugin.cursor.lineCount) << c.line;
        EXPECT_EQ("ab", s.plugin.cursor.lineTable[0].text) << c.line;
        EXPECT_EQ(0, s.plugin.cursor.lineTable[0].y) << c.line;
        EXPECT_EQ(c.fontSize, s.plugin.cursor.lineTable[0].fontSize) << c.line;
        EXPECT_EQ(c.color, s.plugin.cursor.lineTable[0].textColor) << c.line;
        EXPECT_EQ(c.fontSize, s.plugin.cursor.currentFontSize) << c.line;
    }
}

// The size command selects the measuring font again, so the width test uses the new size.
TEST(LayoutControlLines, SizeCommandChangesMeasuring) {
    LayoutStage s;
    s.services.pixelsPerByte = 0;  // half the font height: 8 at 16, 16 at 32
    s.settings.setTurnLineMode(1);
    s.setHeight(400);
    s.start("abcdefghij\n_s32\nabcdefghij");
    ASSERT_TRUE(s.page());
    const Lines texts = s.texts();
    const std::vector<int32_t> rows = s.rows();
    ASSERT_LE(3u, texts.size());
    EXPECT_EQ((Lines{"abcdefghij", "abcde", "fghij"}), Lines(texts.begin(), texts.begin() + 3));
    EXPECT_EQ((std::vector<int32_t>{0, 16, 48}), std::vector<int32_t>(rows.begin(), rows.begin() + 3));
}

// A control line that the width test ends is still consumed whole and never shown; its
// command is what fitted before the cut.
TEST(LayoutControlLines, ControlLineLongerThanDisplay) {
    struct Case {
        int32_t mode;
        int32_t width;
        const char* line;
        ColorValue color;
    } const cases[] = {
        {1, 80, "_rxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0x000000FF},
        {2, 80, "_rxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 0x000000FF},
        {2, 80, "_rxxxxxxx", 0x000000FF},  // exactly the width
        {1, 88, "_c255000000", 0x000000FF},
        {1, 40, "_c255000000", kStartColor},  // the digits behind the cut do not count
        {2, 40, "_c255000000", kStartColor},
    };
    for (const Case& c : cases) {
        LayoutStage s;
        s.settings.setTurnLineMode(c.mode);
        s.setWidth(c.width);
        s.settings.setTextColor(kStartColor);
        s.start(std::string(c.line) + "\nab\ncd");
        ASSERT_TRUE(s.page()) << c.line;
        const Lines expected = c.mode == 2 ? Lines{"abcd", "", "", ""} : Lines{"ab", "cd", "", ""};
        EXPECT_EQ(expected, s.texts()) << c.line << " mode " << c.mode << " width " << c.width;
        EXPECT_EQ(c.color, s.plugin.cursor.lineTable[0].textColor) << c.line << " width " << c.width;
    }
}

TEST(LayoutControlLines, ModeTwoKnowsControlLinesOnlyAtLineStart) {
    LayoutStage s;
    s.settings.setTurnLineMode(2);
    s.settings.setTextColor(kStartColor);
    s.start("_g\nab\n_r\ncd");
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"ab_rcd", "", "", ""}), s.texts());
    EXPECT_EQ(0x0000FF00u, s.plugin.cursor.lineTable[0].textColor);
}

TEST(LayoutControlLines, EffectsLastAcrossPagesUntilReset) {
    LayoutStage s;
    s.setHeight(32);
    s.settings.setTextColor(kStartColor);
    s.start("_r\n_s8\na\nb\nc\nd\ne\nf\n");
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"a", "b", "c", "d"}), s.texts());
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"e", "f", "", ""}), s.texts());
    for (int i = 0; i < s.plugin.cursor.lineCount; ++i) {
        EXPECT_EQ(0x000000FFu, s.plugin.cursor.lineTable[i].textColor);
        EXPECT_EQ(8, s.plugin.cursor.lineTable[i].fontSize);
    }
    ASSERT_TRUE(s.plugin.TExtDataProcess(1));
    EXPECT_EQ(kStartColor, s.plugin.cursor.currentTextColor);
    EXPECT_EQ(16, s.plugin.cursor.currentFontSize);
}

// Control lines do not count as taken up: a page that ends right behind them leaves them
// to be read again by the next page.
TEST(LayoutControlLines, PageEndingAfterControlLinesReadsThemAgain) {
    LayoutStage s;
    s.setHeight(60);  // three lines fit, the fourth does not
    s.settings.setTextColor(kStartColor);
    s.start("a\nb\nc\n_g\nd\n");
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"a", "b", "c"}), s.texts());
    EXPECT_EQ(6u, s.plugin.readPosition);
    s.plugin.cursor.currentTextColor = kStartColor;  // only a new reading of "_g" makes d green
    ASSERT_TRUE(s.page());
    EXPECT_EQ("d", s.plugin.cursor.lineTable[0].text);
    EXPECT_EQ(0x0000FF00u, s.plugin.cursor.lineTable[0].textColor);
}

}  // namespace
}  // namespace qel
