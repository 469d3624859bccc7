// How the layout breaks text into lines: the three line modes, line ends, double-byte
// characters, the line length limit, NUL bytes and characters wider than the display.
#include <gtest/gtest.h>

#include <string>

#include "tests/native/LayoutStage.h"

namespace qel {
namespace {

const std::string kPair = "\x82\xA0";       // both bytes >= 0x80
const std::string kLowTrail = "\x83\x40";   // trail byte below 0x80

struct LineCase {
    const char* what;
    int32_t mode;
    int32_t width;
    std::string text;
    Lines expected;  // the whole first page, the empty lines that end the text included
};

TEST(LayoutLines, ModesAndLineEnds) {
    const LineCase cases[] = {
        {"mode 0 ends lines at LF", 0, 80, "abc\ndef", {"abc", "def", "", ""}},
        {"mode 0 does not wrap", 0, 80, "abcdefghijklmno\nx", {"abcdefghijklmno", "x", "", ""}},
        {"CR LF and LF give the same lines", 0, 80, "ab\r\ncd\nef", {"ab", "cd", "ef", ""}},
        {"a lone CR is dropped", 0, 80, "ab\rcd\ne", {"abcd", "e", "", ""}},
        {"empty lines are lines", 0, 80, "a\n\nb", {"a", "", "b", ""}},
        {"mode 1 wraps before the overflowing byte", 1, 80, "abcdefghijklmno",
         {"abcdefghij", "klmno", "", ""}},
        {"mode 1 keeps a line of exactly the width", 1, 80, "abcdefghij\nk",
         {"abcdefghij", "k", "", ""}},
        {"mode 1 still ends at LF", 1, 80, "ab\ncd", {"ab", "cd", "", ""}},
        {"mode 2 drops LF and breaks at the width", 2, 80, "abc\ndef\nghijklmnop",
         {"abcdefghij", "klmnop", "", ""}},
        {"mode 2 cuts the overflowing byte", 2, 76, "abcdefghijkl", {"abcdefghi", "jkl", "", ""}},
        {"mode 2 reaching the width exactly ends the line", 2, 80, "abcdefghijk",
         {"abcdefghij", "k", "", ""}},
        {"mode 5 behaves as mode 0", 5, 80, "abcdefghijklmno\nx", {"abcdefghijklmno", "x", "", ""}},
        {"mode -1 behaves as mode 0", -1, 80, "abcdefghijklmno\nx",
         {"abcdefghijklmno", "x", "", ""}},
        {"escapes count as bytes in the width", 1, 80, "ab\\rcdefghij", {"ab\\rcdefgh", "ij", "", ""}},
        {"NUL is dropped and does not end a line", 0, 80, std::string("a\0b\nc", 5),
         {"ab", "c", "", ""}},
        {"NUL takes no width", 1, 80, std::string("abcde\0\0\0\0\0fghij", 15),
         {"abcdefghij", "", "", ""}},
        {"mode 1 never breaks inside a pair", 1, 80, "a" + kPair + kPair + kPair + kPair + kPair,
         {"a" + kPair + kPair + kPair + kPair, kPair, "", ""}},
        {"mode 2 never breaks inside a pair", 2, 76, kPair + kPair + kPair + kPair + kPair,
         {kPair + kPair + kPair + kPair, kPair, "", ""}},
        {"a trail byte below 0x80 goes alone to the next line", 1, 80,
         "a" + kPair + kPair + kPair + kPair + kLowTrail,
         {"a" + kPair + kPair + kPair + kPair + "\x83", "\x40", "", ""}},
        {"an ASCII byte ends a run of high bytes", 1, 80, "\xA1" "a" "\xA2\xA3\xA4\xA5\xA6\xA7\xA8",
         {"\xA1" "a" "\xA2\xA3\xA4\xA5\xA6\xA7\xA8", "", "", ""}},
        {"LF ends a run of high bytes", 1, 80, "\xA1\n\xA2\xA3" "abcdefgh",
         {"\xA1", "\xA2\xA3" "abcdefgh", "", ""}},
    };
    for (const LineCase& c : cases) {
        LayoutStage s;
        s.settings.setTurnLineMode(c.mode);
        s.setWidth(c.width);
        s.start(c.text);
        ASSERT_TRUE(s.page()) << c.what;
        EXPECT_EQ(c.expected, s.texts()) << c.what;
        EXPECT_EQ(c.text.size(), s.plugin.readPosition) << c.what;
    }
}

TEST(LayoutLines, LineKeepsAtMost510Bytes) {
    LayoutStage s;
    s.settings.setTurnLineMode(0);
    s.start(std::string(600, 'x') + "\nz");
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{std::string(510, 'x'), "z", "", ""}), s.texts());
    EXPECT_EQ(602u, s.plugin.readPosition);
}

// A full buffer may end in a lead byte that was never measured; when its trail then makes
// the line too wide, the whole pair moves to the next line and no byte before it is lost.
TEST(LayoutLines, FullLineEndingInLeadByteLosesNothing) {
    for (int32_t mode : {1, 2}) {
        LayoutStage s;
        s.services.pixelsPerByte = 1;
        s.setWidth(509);
        s.settings.setTurnLineMode(mode);
        s.start(std::string(509, 'a') + kPair + "b");
        ASSERT_TRUE(s.page());
        ASSERT_LE(2, s.plugin.cursor.lineCount);
        EXPECT_EQ(std::string(509, 'a'), s.plugin.cursor.lineTable[0].text) << "mode " << mode;
        EXPECT_EQ(kPair + "b", s.plugin.cursor.lineTable[1].text) << "mode " << mode;
    }
}

// A character wider than the display is never placed: every attempt gives an empty line,
// and the next page starts at the same character again.
TEST(LayoutLines, CharacterWiderThanDisplay) {
    struct Case {
        int32_t mode;
        int32_t pixelsPerByte;
        std::string text;
    } const cases[] = {{1, 100, "ab"}, {2, 100, "ab"}, {1, 50, kPair + "a"}, {2, 50, kPair}};
    for (const Case& c : cases) {
        LayoutStage s;
        s.services.pixelsPerByte = c.pixelsPerByte;
        s.settings.setTurnLineMode(c.mode);
        s.start(c.text);
        for (int pageNo = 0; pageNo < 2; ++pageNo) {
            ASSERT_TRUE(s.page()) << "mode " << c.mode;
            EXPECT_EQ((Lines{"", "", "", ""}), s.texts()) << "mode " << c.mode;
            EXPECT_EQ(0u, s.plugin.readPosition) << "mode " << c.mode;
        }
    }
}

TEST(LayoutLines, NulBytesKeepReadPositionOnFileOffsets) {
    LayoutStage s;
    s.setHeight(32);  // two lines to a page
    s.start(std::string("a\0b\nc\0d\ne\nf\0", 12));
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"ab", "cd"}), s.texts());
    EXPECT_EQ(8u, s.plugin.readPosition);
    ASSERT_TRUE(s.page());
    EXPECT_EQ((Lines{"e", "f"}), s.texts());
    EXPECT_EQ(12u, s.plugin.readPosition);
    EXPECT_FALSE(s.page());
}

}  // namespace
}  // namespace qel
