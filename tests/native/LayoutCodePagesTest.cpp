// Line breaking in the text's code page, with every byte 8 pixels wide: a cut moves whole
// characters and whole colour escapes in every mode that cuts, and the word-wrap modes break
// between words and, in Japanese and Chinese, between characters under the line-break rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/CodePages.h"
#include "tests/native/LayoutStage.h"

namespace qel {
namespace {

using test::CodePage;

struct BreakCase {
    const char* what;
    CodePage::Id codePage;
    int32_t mode;
    int32_t width;
    std::string text;    // UTF-8, converted to the code page
    Lines expected;      // UTF-8; the first page's lines with text, in order
};

void useCodePage(FakeServices& services, CodePage::Id id) {
    const CodePage& cp = CodePage::get(id);
    services.leadByte = [&cp](uint8_t b) { return cp.isLeadByte(b); };
    services.encode = [&cp](uint32_t point) { return cp.encode(point); };
}

// Lays out the first page and returns its lines up to the last one with text.
Lines firstPage(LayoutStage& s, const std::string& text) {
    s.start(text);
    EXPECT_TRUE(s.page());
    Lines lines = s.texts();
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void checkBreaks(const std::vector<BreakCase>& cases) {
    for (const BreakCase& c : cases) {
        const CodePage& cp = CodePage::get(c.codePage);
        LayoutStage s;
        useCodePage(s.services, c.codePage);
        s.settings.setTurnLineMode(c.mode);
        s.setWidth(c.width);
        s.setHeight(160);  // ten lines
        const std::string text = cp.fromUtf8(c.text);
        ASSERT_FALSE(text.empty()) << c.what;
        Lines expected;
        for (const std::string& line : c.expected) expected.push_back(cp.fromUtf8(line));
        EXPECT_EQ(expected, firstPage(s, text)) << c.what;
        EXPECT_EQ(text.size(), s.plugin.readPosition) << c.what;
    }
}

constexpr CodePage::Id k1252 = CodePage::Id::Cp1252;
constexpr CodePage::Id k932 = CodePage::Id::Cp932;
constexpr CodePage::Id k936 = CodePage::Id::Cp936;

TEST(LayoutCodePages, CutMovesWholeDoubleByteCharacters) {
    checkBreaks({
        // 150 pixels hold nine characters of two bytes; the tenth, コ (0x83 0x52), moves
        // whole, though its trail byte is below 0x80.
        {"katakana with trail bytes below 0x80", k932, 1, 150, "アイウエオカキクケコサシスセソ",
         {"アイウエオカキクケ", "コサシスセソ"}},
        {"mode 2 the same", k932, 2, 150, "アイウエオカキクケコサシスセソ",
         {"アイウエオカキクケ", "コサシスセソ"}},
        {"half-width katakana are single bytes", k932, 1, 80, "ｱアイウエオ",
         {"ｱアイウエ", "オ"}},
        {"a trail byte 0x5C is no backslash", k932, 1, 80, "ソrソrソrソ", {"ソrソrソr", "ソ"}},
        {"extension characters of 936", k936, 1, 80, "丂丄丅丆丏丒丗",
         {"丂丄丅丆丏", "丒丗"}},
        {"936 mode 2", k936, 2, 76, "丂丄丅丆丏丒丗", {"丂丄丅丆", "丏丒丗"}},
    });
}

TEST(LayoutCodePages, CutMovesWholeColourEscapes) {
    checkBreaks({
        {"a letter escape moves whole", k1252, 1, 80, "abcdefghi\\bword",
         {"abcdefghi", "\\bword"}},
        {"the nine digits move with their c", k1252, 1, 120, "abcde\\c255000000xy",
         {"abcde", "\\c255000000xy"}},
        {"mode 2 the same", k1252, 2, 80, "abcdefghi\\bword", {"abcdefghi", "\\bword"}},
        {"an escape right before the overflow goes with it", k1252, 1, 80, "abcdefgh\\bword",
         {"abcdefgh", "\\bword"}},
        {"mode 2 reaching the width with an escape", k1252, 2, 80, "abcdefgh\\rxy",
         {"abcdefgh", "\\rxy"}},
        {"an escape that would leave the line empty stays", k1252, 1, 80, "\\c255000000abc",
         {"\\c255000000", "abc"}},
        {"a backslash that starts no escape is one byte", k1252, 1, 80, "abcdefghi\\xyz",
         {"abcdefghi\\", "xyz"}},
        {"932 escapes move whole too", k932, 1, 80, "アイウエ\\rb", {"アイウエ", "\\rb"}},
    });
}

TEST(LayoutCodePages, WordWrapBreaksBetweenWords) {
    checkBreaks({
        {"at the last space that fits", k1252, 3, 80, "the quick brown fox",
         {"the quick", "brown fox"}},
        {"spaces at the end do not count", k1252, 3, 80, "abcdefghij klm",
         {"abcdefghij", "klm"}},
        {"a run of spaces is dropped", k1252, 3, 80, "abc    defghijkl", {"abc", "defghijkl"}},
        {"a word wider than the display", k1252, 3, 80, "a abcdefghijklmno",
         {"a", "abcdefghij", "klmno"}},
        {"escapes take no width", k1252, 3, 80, "ab\\rcdefghij k", {"ab\\rcdefghij", "k"}},
        {"an escape goes with its word", k1252, 3, 80, "hello \\bworld", {"hello", "\\bworld"}},
        {"an escape among the spaces too", k1252, 3, 80, "hello \\b  world",
         {"hello", "\\bworld"}},
        {"LF ends a line in mode 3", k1252, 3, 80, "ab\ncd", {"ab", "cd"}},
        {"indents after LF stay", k1252, 3, 80, "ab\n  cd", {"ab", "  cd"}},
        {"mode 4 reads a line end between words as a space", k1252, 4, 80,
         "end\r\nof the\nline", {"end of the", "line"}},
        {"but not after a space", k1252, 4, 80, "end \nof", {"end of"}},
        {"nor where lines are empty", k1252, 4, 80, "end\n\nof", {"end of"}},
        {"( may not end a line", k1252, 3, 80, "abc ( defghij", {"abc", "( defghij"}},
        {". may not begin one", k1252, 3, 80, "abc defgh .", {"abc", "defgh ."}},
        {"nor may a closing quotation mark", k1252, 3, 80, "abc defgh ”", {"abc", "defgh ”"}},
        {"é is a letter of its own", k1252, 3, 80, "café éééééé", {"café", "éééééé"}},
        {"a control line in mode 4 still ends at its LF", k1252, 4, 80, "_r\nab\ncd",
         {"ab cd"}},
    });
}

TEST(LayoutCodePages, WordWrapBetweenDoubleByteCharacters) {
    checkBreaks({
        {"between any two characters", k932, 3, 80, "あいうえおかきくけこ",
         {"あいうえお", "かきくけこ"}},
        {"。 may not begin a line", k932, 3, 80, "あいうえお。かき", {"あいうえ", "お。かき"}},
        {"「 may not end one", k932, 3, 80, "あいうえ「おか", {"あいうえ", "「おか"}},
        {"small kana stay behind", k932, 3, 80, "あいうえおっ", {"あいうえ", "おっ"}},
        {"ー stays behind", k932, 3, 80, "アイウエオー", {"アイウエ", "オー"}},
        {"ASCII ) stays behind", k932, 3, 80, "あいうえお)", {"あいうえ", "お)"}},
        {"a Latin word stays whole", k932, 3, 80, "あいabcdefgh", {"あい", "abcdefgh"}},
        {"rules that leave nothing break as mode 1", k932, 3, 80, "「「「「「あ",
         {"「「「「「", "あ"}},
        {"mode 4 joins Japanese lines without a space", k932, 4, 80, "あいう\nえお",
         {"あいうえお"}},
        {"nor between a letter and a kanji", k932, 4, 80, "abc\nあ", {"abcあ"}},
        {"936 ， may not begin a line", k936, 3, 80, "中文中文中，文", {"中文中文", "中，文"}},
        {"936 “ may not end one", k936, 3, 80, "中文中文“中文", {"中文中文", "“中文"}},
        {"936 ） stays behind", k936, 3, 80, "中文中文中）", {"中文中文", "中）"}},
    });
}

// After a break the next line drops its leading spaces, also when it starts the next page.
TEST(LayoutCodePages, WordWrapDropsLeadingSpacesAcrossPages) {
    LayoutStage s;
    s.settings.setTurnLineMode(3);
    s.setHeight(16);  // one line to a page
    s.start("aaaa bbbbb    cccc");
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"aaaa bbbbb"}), s.texts());
    EXPECT_EQ(10u, s.plugin.readPosition);
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"cccc"}), s.texts());
    EXPECT_EQ(18u, s.plugin.readPosition);
}

// The travel of MoveLeft: mode 3 the drawn width, mode 4 the display's width plus that
// when the line is shorter than the display.
TEST(LayoutCodePages, WordWrapFirstLineExtent) {
    const struct {
        int32_t mode;
        int32_t extent;
    } cases[] = {{3, 40}, {4, 120}};
    for (const auto& c : cases) {
        LayoutStage s;
        s.settings.setTurnLineMode(c.mode);
        s.start("ab\\rcde fghijk");
        ASSERT_TRUE(s.page());
        EXPECT_EQ("ab\\rcde", s.plugin.cursor.lineTable[0].text) << c.mode;
        EXPECT_EQ(c.extent, s.plugin.cursor.firstLineExtent) << c.mode;
    }
}

}  // namespace
}  // namespace qel
