// How the layout fills pages: positions, the split last line and its carry, the first
// line's extent, how much of the file a page reads, the end of the text, the line limit,
// and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "plugin/Log.h"
#include "tests/native/LayoutStage.h"

namespace qel {
namespace {

// Settings are set before the text starts, and each entry must hold its own copy of position,
// size, colours and font, since control lines can change these from one line to the next.
TEST(LayoutPages, EntriesCarryTheLayoutState) {
    LayoutStage s;
    s.settings.setTextColor(0x00010203);
    s.settings.setTextBgColor(0x00040506);
    s.settings.setTextFontSize(20);
    FontRecord font = s.settings.copyTextFont();
    std::strcpy(font.lfFaceName, "Courier");
    font.lfWeight = 700;
    s.settings.setTextFont(font);
    s.start("ab\ncd");
    ASSERT_TRUE(s.page());
    // The stage shows 64 rows here. Lines of 20 end at 20, 40 and 60, and a fourth would end at
    // 80, so the page has three entries. The text has only two lines; the third is empty filling
    // at the end of the text and carries the same state.
    EXPECT_EQ((Lines{"ab", "cd", ""}), s.texts());
    for (int i = 0; i < s.plugin.cursor.lineCount; ++i) {
        const TextLine& e = s.plugin.cursor.lineTable[i];
        EXPECT_EQ(0, e.x);
        EXPECT_EQ(20 * i, e.y);
        EXPECT_EQ(20, e.fontSize);
        EXPECT_EQ(0x00010203u, e.textColor);
        EXPECT_EQ(0x00040506u, e.backColor);
        EXPECT_STREQ("Courier", e.font.lfFaceName);
        EXPECT_EQ(700, e.font.lfWeight);
    }
    // Entries behind lineCount must read as unused: y is -1 and the text is empty.
    for (int i = s.plugin.cursor.lineCount; i < kLineTableSize; ++i) {
        EXPECT_EQ(-1, s.plugin.cursor.lineTable[i].y) << i;
        EXPECT_TRUE(s.plugin.cursor.lineTable[i].text.empty()) << i;
    }
    // A page that was laid out leaves needNewPage at 0. EndOfTextFillsThePageThenEnds checks the
    // other side, where a refused page leaves the flag as it was.
    EXPECT_EQ(0, s.plugin.needNewPage);
}

// The first row starts below the title band, but only when the title flag is set; with flag 0 the
// height of 32 is ignored. Each further row adds font size plus line space, and a line is taken
// only if it ends within the height. With space -8 and height 40 the fourth line runs from 24 to
// 40 and fits, while a fifth would end at 48.
TEST(LayoutPages, RowsFollowTitleBandAndLineSpace) {
    struct Case {
        int32_t titleFlag, titleHeight, lineSpace, height;
        std::vector<int32_t> rows;
    } const cases[] = {
        {0, 32, 0, 64, {0, 16, 32, 48}},
        {1, 32, 0, 64, {32, 48}},
        {1, 20, 0, 64, {20, 36}},      // 52 + 16 > 64: the third line is left out
        {0, 32, 4, 64, {0, 20, 40}},   // the space goes between lines only
        {0, 32, -8, 40, {0, 8, 16, 24}},
    };
    for (const Case& c : cases) {
        LayoutStage s;
        s.settings.setDispTitleFlag(c.titleFlag);
        s.settings.setTitleHeight(c.titleHeight);
        s.settings.setTextLineSpace(c.lineSpace);
        s.setHeight(c.height);
        // Five lines are more than any of the cases can show, so the height ends the page and not
        // the text.
        s.start("a\nb\nc\nd\ne\n");
        ASSERT_TRUE(s.page());
        EXPECT_EQ(c.rows, s.rows()) << "title " << c.titleFlag << "/" << c.titleHeight
                                    << " space " << c.lineSpace;
    }
}

// With "Transition In" 1 a last line that does not fit stays on the page, cut at its
// bottom; the next page starts with it again, shifted up by the rows already shown.
TEST(LayoutPages, SplitLastLineAndCarry) {
    LayoutStage s;
    s.settings.setTransitionIn(1);
    s.setHeight(60);
    s.start("a\nb\nc\nd\ne\nf\ng\n_s8\nh\ni\n");

    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"a", "b", "c", "d"}), s.texts());
    EXPECT_EQ((std::vector<int32_t>{0, 16, 32, 48}), s.rows());
    // The first page after a reset has nothing carried over, so it starts unshifted.
    EXPECT_EQ(0, s.plugin.cursor.pageTopOffset);
    EXPECT_EQ(12, s.plugin.cursor.carryRows);  // rows 48 to 59 of "d" are shown
    // The split line does not count as read: a, b and c take two bytes each, so the position stays
    // at the start of "d" and the next page lays it out again.
    EXPECT_EQ(6u, s.plugin.readPosition);

    ASSERT_TRUE(s.page());
    // The carry of one page becomes the top offset of the next. Rows still count from the top of
    // "d", so the visible part runs from 12 to 72, and "h" at 64 with size 8 ends exactly there.
    EXPECT_EQ(12, s.plugin.cursor.pageTopOffset);
    EXPECT_EQ((Lines{"d", "e", "f", "g", "h"}), s.texts());
    EXPECT_EQ((std::vector<int32_t>{0, 16, 32, 48, 64}), s.rows());
    EXPECT_EQ(8, s.plugin.cursor.lineTable[4].fontSize);
    EXPECT_EQ(0, s.plugin.cursor.carryRows);  // "h" ends exactly at the bottom: nothing to carry

    ASSERT_TRUE(s.page());
    EXPECT_EQ(0, s.plugin.cursor.pageTopOffset);
    EXPECT_EQ("i", s.plugin.cursor.lineTable[0].text);
}

// Only value 1 splits a line. Here the third line ends at 48 and the fourth would end at 64, past
// the height of 60, so "d" is left out whole and opens the next page without an offset.
TEST(LayoutPages, WithoutSplittingTheLineWaitsForTheNextPage) {
    for (int32_t effect : {0, 2, 3}) {
        LayoutStage s;
        s.settings.setTransitionIn(effect);
        s.setHeight(60);
        s.start("a\nb\nc\nd\n");
        ASSERT_TRUE(s.page());
        EXPECT_EQ((Lines{"a", "b", "c"}), s.texts()) << effect;
        EXPECT_EQ(0, s.plugin.cursor.carryRows) << effect;
        EXPECT_EQ(6u, s.plugin.readPosition) << effect;
        ASSERT_TRUE(s.page());
        EXPECT_EQ(0, s.plugin.cursor.pageTopOffset) << effect;
        EXPECT_EQ("d", s.plugin.cursor.lineTable[0].text) << effect;
    }
}

TEST(LayoutPages, CarryStaysWithinTheRenderMargin) {
    {   // the split line starts in the line space below the page: nothing of it is shown
        LayoutStage s;
        s.settings.setTransitionIn(1);
        s.setHeight(60);
        s.settings.setTextFontSize(25);
        s.settings.setTextLineSpace(40);
        s.start("a\nb\n");
        ASSERT_TRUE(s.page());
        EXPECT_EQ((std::vector<int32_t>{0, 65}), s.rows());
        // The second line starts at 25 + 40 = 65, five rows below the page. It is still entered in
        // the table, but the carry must be 0 and not 60 - 65 = -5.
        EXPECT_EQ(0, s.plugin.cursor.carryRows);
    }
    {   // a line taller than the display and the margin
        LayoutStage s;
        s.settings.setTransitionIn(1);
        s.setHeight(60);
        s.settings.setTextFontSize(200);
        s.start("a\n");
        ASSERT_TRUE(s.page());
        EXPECT_EQ(1, s.plugin.cursor.lineCount);
        EXPECT_EQ(60, s.plugin.cursor.carryRows);
        ASSERT_TRUE(s.page());
        EXPECT_EQ(60, s.plugin.cursor.pageTopOffset);
        // With an offset of 60 the page shows rows 60 to 119 of the line, which would make the
        // carry 120. It is held at 100.
        EXPECT_EQ(100, s.plugin.cursor.carryRows);
        ASSERT_TRUE(s.page());
        EXPECT_EQ(100, s.plugin.cursor.pageTopOffset);
        // The same limit again: 100 + 60 would be 160, and the carry stays at 100.
        EXPECT_EQ(100, s.plugin.cursor.carryRows);
    }
}

// Each byte is 8 pixels wide and the display 80. Mode 0 does not cut, so 15 bytes give 120. Mode 2
// adds the display width only to a line that falls short of it: three bytes give 80 + 24, while a
// full line of ten gives just 80.
TEST(LayoutPages, FirstLineExtent) {
    struct Case {
        const char* what;
        int32_t mode;
        std::string text;
        int32_t expected;
    } const cases[] = {
        {"mode 0 short line", 0, "abc\nd", 24},
        {"mode 0 line wider than the display", 0, "abcdefghijklmno", 120},
        {"mode 1 short line", 1, "abc\nd", 24},
        {"mode 2 short line adds the display width", 2, "abc", 80 + 24},
        {"mode 2 full line", 2, "abcdefghijkl", 80},
        {"control lines do not count", 0, "_r\nabcd", 32},
        {"an empty first line keeps the old value", 0, "\nabc", 777},
    };
    for (const Case& c : cases) {
        LayoutStage s;
        s.settings.setTurnLineMode(c.mode);
        // A value that none of the other cases yields, so the last case can tell a kept value from
        // a computed one.
        s.plugin.cursor.firstLineExtent = 777;
        s.start(c.text);
        ASSERT_TRUE(s.page()) << c.what;
        EXPECT_EQ(c.expected, s.plugin.cursor.firstLineExtent) << c.what;
    }
}

TEST(LayoutPages, ResetTakesTheSettingsAndTouchesNoFile) {
    LayoutStage s;
    s.useText("a\nb\nc\nd\ne\n");
    s.settings.setTransitionIn(1);
    s.setHeight(60);
    ASSERT_TRUE(s.plugin.TExtDataProcess(1));
    ASSERT_TRUE(s.page());
    // Position and carry must both be other than zero here, or the checks after the reset would
    // prove nothing.
    ASSERT_NE(0u, s.plugin.readPosition);
    ASSERT_NE(0, s.plugin.cursor.carryRows);

    s.settings.setTextFontSize(10);
    s.settings.setTextColor(0x00ABCDEF);
    s.settings.setTextBgColor(0x00010101);
    FontRecord font = s.settings.copyTextFont();
    std::strcpy(font.lfFaceName, "Mono");
    s.settings.setTextFont(font);
    // The name now leads to no file. The reset must succeed all the same, because it only copies
    // settings and clears counters; the file matters first when a page is laid out.
    ASSERT_EQ(
        1, setParamValue(s.settings, QEL_PARAM_TEXT_FILE_NAME, s.dir.path("missing.txt").c_str()));
    // Planted values: the reset sets lineCount to 0 but leaves the table entries themselves alone,
    // which the check for "kept" shows.
    s.plugin.cursor.lineTable[0].text = "kept";
    s.plugin.cursor.lineCount = 3;

    EXPECT_TRUE(s.plugin.TExtDataProcess(1));
    EXPECT_EQ(0u, s.plugin.readPosition);
    EXPECT_EQ(0, s.plugin.cursor.carryRows);
    EXPECT_EQ(0, s.plugin.cursor.pageTopOffset);
    EXPECT_EQ(0, s.plugin.cursor.lineCount);
    EXPECT_EQ(10, s.plugin.cursor.currentFontSize);
    EXPECT_EQ(0x00ABCDEFu, s.plugin.cursor.currentTextColor);
    EXPECT_EQ(0x00010101u, s.plugin.cursor.currentBackColor);
    EXPECT_STREQ("Mono", s.plugin.cursor.currentFont.lfFaceName);
    EXPECT_EQ("kept", s.plugin.cursor.lineTable[0].text);
}

TEST(LayoutPages, PageSettingsApplyFromTheNextPage) {
    LayoutStage s;
    s.setHeight(32);
    s.start("abcdefghijklmno\nx\nabcdefghijklmno\n");
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"abcdefghijklmno", "x"}), s.texts());
    s.settings.setTurnLineMode(1);
    s.settings.setTextColor(0x00FF00FF);  // a reset setting: not before the next reset
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"abcdefghij", "klmno"}), s.texts());
    // The line mode is read anew for each page, so the second page wraps at ten bytes. The colour
    // was copied at the reset and stays in the cursor until the next one.
    EXPECT_EQ(0x0000FFFFu, s.plugin.cursor.lineTable[0].textColor);
}

TEST(LayoutPages, EndOfTextFillsThePageThenEnds) {
    LayoutStage s;
    s.start("a\nb");
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"a", "b", "", ""}), s.texts());
    EXPECT_EQ((std::vector<int32_t>{0, 16, 32, 48}), s.rows());
    // The position stops at the file size of 3; the two empty lines that fill the page take no
    // bytes.
    EXPECT_EQ(3u, s.plugin.readPosition);
    // Set by hand so that the check below can show that a refused page does not clear it.
    s.plugin.needNewPage = 1;
    EXPECT_FALSE(s.page());
    EXPECT_EQ(0, s.plugin.cursor.lineCount);
    EXPECT_EQ(1, s.plugin.needNewPage);
}

// Empty lines only fill up a page that has begun with text left to read. With nothing to read
// there is no page at all, not a page of empty lines.
TEST(LayoutPages, EmptyFileGivesNoPage) {
    LayoutStage s;
    s.start("");
    EXPECT_FALSE(s.page());
    EXPECT_EQ(0, s.plugin.cursor.lineCount);
}

TEST(LayoutPages, TextEndingInControlLinesFillsWithEmptyLines) {
    LayoutStage s;
    s.start("a\n_r");
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"a", "", "", ""}), s.texts());
    // The control line has no LF behind it and still takes effect, so the filling lines are red.
    // The next page is then refused, as the text has been read to its end.
    EXPECT_EQ(0x000000FFu, s.plugin.cursor.lineTable[1].textColor);
    EXPECT_FALSE(s.page());
}

TEST(LayoutPages, PageHoldsAtMost128Lines) {
    {
        LayoutStage s;
        // This height has room for 625 lines of 16, so only the size of the table can end the
        // page.
        s.setHeight(10000);
        std::string text;
        for (int i = 0; i < 200; ++i) text += "L" + std::to_string(i) + "\n";
        s.start(text);
        ASSERT_TRUE(s.page());
        ASSERT_EQ(kLineTableSize, s.plugin.cursor.lineCount);
        EXPECT_EQ("L127", s.plugin.cursor.lineTable[127].text);
        // The position is the start of the first line that found no entry, so the next page goes
        // on without a gap.
        EXPECT_EQ(text.find("L128"), s.plugin.readPosition);
        ASSERT_TRUE(s.page());
        EXPECT_EQ("L128", s.plugin.cursor.lineTable[0].text);
    }
    // With such sizes the rows never reach the bottom of the page, and the table limit is what
    // stops the filling. Two entries hold text and the rest are empty.
    for (int32_t size : {0, -16}) {  // lines that take no rows
        LayoutStage s;
        s.settings.setTextFontSize(size);
        s.start("a\nb\n");
        ASSERT_TRUE(s.page()) << size;
        EXPECT_EQ(kLineTableSize, s.plugin.cursor.lineCount) << size;
        EXPECT_EQ("b", s.plugin.cursor.lineTable[1].text) << size;
        EXPECT_FALSE(s.page()) << size;
    }
}

// A page reads 500 pieces of 100 bytes at most, plus the rest below 100 bytes.
TEST(LayoutPages, ReadLimit) {
    // The rest is what the bytes still unread leave over after division by 100. For 50150 that is
    // 50,000 + 50. For 50100 the rest is 0, so the page stops at 50000 and leaves 100 bytes. For
    // 123456 the pages end at 50056, 100056 and 123456.
    struct Case {
        size_t fileSize;
        uint32_t firstPageEnd;
    } const cases[] = {
        {99, 99}, {50099, 50099}, {50100, 50000}, {50150, 50050}, {123456, 50056},
    };
    for (const Case& c : cases) {
        LayoutStage s;
        s.start(std::string(c.fileSize, 'x'));  // one long line, kept to 510 bytes
        ASSERT_TRUE(s.page()) << c.fileSize;
        // The bytes past 510 are dropped from the line but still count in the read position.
        const std::string first(std::min<size_t>(c.fileSize, 510), 'x');
        EXPECT_EQ((Lines{first, "", "", ""}), s.texts()) << c.fileSize;
        EXPECT_EQ(c.firstPageEnd, s.plugin.readPosition) << c.fileSize;
        uint32_t position = s.plugin.readPosition;
        while (s.page()) {
            // Each page must move forward; this also keeps the loop from running without end.
            ASSERT_GT(s.plugin.readPosition, position) << c.fileSize;
            position = s.plugin.readPosition;
        }
        EXPECT_EQ(c.fileSize, position);
    }
}

TEST(LayoutPages, LineRunningAcrossTheReadLimitIsSplit) {
    LayoutStage s;
    // The length is 33 above a multiple of 100, which fixes where the first page stops reading.
    const std::string text = std::string(50030, 'a') + "\n" + std::string(100, 'b') + "\ne";
    static_assert(50030 + 1 + 100 + 1 + 1 == 50133, "file size");
    s.start(text);
    // The first page reads 50,000 + 33 bytes: two bytes into the line of b.
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{std::string(510, 'a'), "bb", "", ""}), s.texts());
    EXPECT_EQ(50033u, s.plugin.readPosition);
    ASSERT_TRUE(s.page());
    // The second page starts inside the line of b and treats the remaining 98 bytes as a line of
    // their own.
    EXPECT_EQ((Lines{std::string(98, 'b'), "e", "", ""}), s.texts());
    EXPECT_FALSE(s.page());
}

TEST(LayoutPages, MissingFileGivesNoPage) {
    LayoutStage s;
    s.start("a\nb\nc\nd\ne\n");
    ASSERT_TRUE(s.page());
    // Four of the five lines are read, so "e" is still waiting and the refusals below come from
    // the file, not from the end of the text.
    const uint32_t position = s.plugin.readPosition;
    ASSERT_EQ(1,
              setParamValue(s.settings, QEL_PARAM_TEXT_FILE_NAME, s.dir.path("gone.txt").c_str()));
    EXPECT_FALSE(s.page());
    EXPECT_EQ(0, s.plugin.cursor.lineCount);
    EXPECT_EQ(position, s.plugin.readPosition);
    ASSERT_EQ(1, setParamValue(s.settings, QEL_PARAM_TEXT_FILE_NAME, ""));
    EXPECT_FALSE(s.page());
    // POSIX systems let a directory be opened for reading, though it yields no bytes of text. This
    // must end as no page too.
    ASSERT_EQ(1, setParamValue(s.settings, QEL_PARAM_TEXT_FILE_NAME, s.dir.root().c_str()));
    EXPECT_FALSE(s.page());
}

TEST(LayoutPages, FileChangedBetweenPages) {
    LayoutStage s;
    s.start("a\nb\nc\nd\ne\nf\n");
    ASSERT_TRUE(s.page());
    ASSERT_EQ(8u, s.plugin.readPosition);
    // "E" stands at offset 8 in the new file, because the first four lines take two bytes each as
    // before.
    s.dir.write("text.txt", "A\nB\nC\nD\nE\nF\nG\n");  // longer: goes on at the same offset
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"E", "F", "G", ""}), s.texts());
    s.dir.write("text.txt", "A\nB\n");  // now shorter than the read position
    EXPECT_FALSE(s.page());
    EXPECT_EQ(0, s.plugin.cursor.lineCount);
}

// Selecting a font works and only measuring throws, so the failure comes in the middle of the
// layout and not while it is being set up.
class ThrowingMeasurer : public TextMeasurer {
public:
    void selectFont(const FontRecord&, int32_t) override {}
    int32_t width(const char*, size_t) override { throw std::runtime_error("measuring failed"); }
};

class ThrowingServices : public FakeServices {
public:
    std::unique_ptr<TextMeasurer> createMeasurer() override {
        return std::make_unique<ThrowingMeasurer>();
    }
};

// Read in binary, so that CR LF stays as written and the length can serve as an offset into a
// later reading.
std::string logText() {
    std::ifstream in(logPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LayoutPages, FailureIsLoggedAndGivesNoPage) {
    ThrowingServices services;
    LayoutStage s(services);
    s.start("a\nb\n");
    // The log may already hold entries, so only what this page adds is searched.
    const size_t logBefore = logText().size();
    EXPECT_FALSE(s.page());
    EXPECT_EQ(0, s.plugin.cursor.lineCount);
    // The exception must not leave the layout, and the position stays put, so no text is lost to
    // the failed page.
    EXPECT_EQ(0u, s.plugin.readPosition);
    const std::string added = logText().substr(logBefore);
    EXPECT_NE(std::string::npos, added.find("] TExtDataProcess\r\n")) << added;
}

// Covers services that have no measurer to give; the layout has to accept a null pointer.
class NoMeasurerServices : public FakeServices {
public:
    std::unique_ptr<TextMeasurer> createMeasurer() override { return nullptr; }
};

TEST(LayoutPages, WithoutMeasurerEveryWidthIsZero) {
    NoMeasurerServices services;
    LayoutStage s(services);
    s.settings.setTurnLineMode(1);
    // At 8 pixels a byte mode 1 would cut the first line after ten bytes; with width zero it stays
    // whole. The size command normally selects the measuring font again, so it must also cope
    // without a measurer.
    s.start("abcdefghijklmno\n_s32\nx");
    ASSERT_TRUE(s.page());
    // The new size still counts for the rows: 16 + 32 = 48, and another line of 32 would end at
    // 80, past the height of 64. So no empty line follows.
    EXPECT_EQ((Lines{"abcdefghijklmno", "x"}), s.texts());
}

}  // namespace
}  // namespace qel
