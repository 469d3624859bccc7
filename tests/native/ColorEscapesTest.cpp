// The colour-escape splitter: which runs are drawn, in which colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/ColorEscapes.h"

namespace qel {

// Runs splitColorEscapes over a table of lines and compares the runs it returns, bytes and colour,
// with the expected list. Rows of kCases become named tests through the parameterised fixture,
// with kLine as the starting colour and cp932Lead as the lead-byte rule; one separate test uses
// noLead instead. PrintTo stands outside the unnamed namespace, beside DrawnSegment, so that
// GoogleTest finds it by argument-dependent lookup when it prints a mismatch.
void PrintTo(const DrawnSegment& s, std::ostream* os) {
    *os << "{" << ::testing::PrintToString(s.bytes) << ", 0x" << std::hex << s.color << "}";
}

namespace {

// Red is the lowest byte and blue the third. kLine equals none of the four letter colours, so a
// run that wrongly kept or lost the line's colour shows up.
constexpr ColorValue kLine = 0x00123456;
constexpr ColorValue kRed = 0x000000FF;
constexpr ColorValue kGreen = 0x0000FF00;
constexpr ColorValue kBlue = 0x00FF0000;
constexpr ColorValue kYellow = 0x0000FFFF;

// 0x95 lies in the first range and takes the next byte with it; 0xB1 lies between the two and
// stands alone.
bool cp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool noLead(uint8_t) { return false; }

struct EscapeCase {
    const char* name;
    std::string line;
    std::vector<DrawnSegment> expected;
};

class ColorEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ColorEscapes, SplitsIntoColouredRuns) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(c.expected, splitColorEscapes(c.line, kLine, cp932Lead));
}

// Nine digits are three decimal components, each taken modulo 256: 300, 256 and 511 give 44, 0 and
// 255. A backslash that opens no valid escape is dropped but still ends the run, hence two kLine
// runs for "a\xb". Runs without bytes are not returned.
const EscapeCase kCases[] = {
    {"Plain", "Hello", {{"Hello", kLine}}},
    {"Empty", "", {}},
    {"RedBetweenWords", "one \\rtwo", {{"one ", kLine}, {"two", kRed}}},
    {"EachLetterLowerCase", "\\ra\\gb\\bc\\yd",
     {{"a", kRed}, {"b", kGreen}, {"c", kBlue}, {"d", kYellow}}},
    {"EachLetterUpperCase", "\\Ra\\Gb\\Bc\\Yd",
     {{"a", kRed}, {"b", kGreen}, {"c", kBlue}, {"d", kYellow}}},
    {"ColourLastsToLineEnd", "a\\gb c d", {{"a", kLine}, {"b c d", kGreen}}},
    {"EscapeAtStart", "\\bblue", {{"blue", kBlue}}},
    {"EscapeAtEnd", "text\\r", {{"text", kLine}}},
    {"NineDigits", "a\\c255000128b", {{"a", kLine}, {"b", 0x008000FF}}},
    {"NineDigitsUpperCase", "\\C000255000x", {{"x", kGreen}}},
    {"NineDigitsModulo256", "\\c300256511x", {{"x", 44u + 0u * 256u + 255u * 65536u}}},
    {"NineDigitsOnlyEscape", "\\c001002003", {}},
    {"NineDigitsThenDigits", "\\c0000000001", {{"1", 0u}}},
    {"FewerThanNineDigits", "a\\c12345678", {{"a", kLine}, {"c12345678", kLine}}},
    {"LetterAmongDigits", "\\c12345x789", {{"c12345x789", kLine}}},
    {"CAlone", "\\c", {{"c", kLine}}},
    {"OtherLetterStays", "a\\xb", {{"a", kLine}, {"xb", kLine}}},
    {"TrailingBackslash", "end\\", {{"end", kLine}}},
    {"BackslashAlone", "\\", {}},
    // Both backslashes vanish and the runs join; the second one still opens an escape.
    {"TwoBackslashes", "ab\\\\xy", {{"ab", kLine}, {"xy", kLine}}},
    {"TwoBackslashesThenLetter", "ab\\\\rz", {{"ab", kLine}, {"z", kRed}}},
    {"ThreeBackslashes", "a\\\\\\b", {{"a", kLine}}},
    {"EscapeAfterColourChange", "\\ra\\xb\\gc", {{"a", kRed}, {"xb", kRed}, {"c", kGreen}}},
    // 0x95 0x5C is one double-byte character: its trail byte is no backslash.
    {"TrailByteIsNoEscape", "A\x95\x5C" "rB", {{"A\x95\x5C" "rB", kLine}}},
    {"TrailByteThenRealEscape", "\x95\x5C\\rB", {{"\x95\x5C", kLine}, {"B", kRed}}},
    {"DoubleByteBehindBackslashStays", "\\\x95\x5C" "r", {{"\x95\x5C" "r", kLine}}},
    {"LoneLeadByteAtEnd", "a\\g\x95", {{"a", kLine}, {"\x95", kGreen}}},
    // A single-byte character of 0xA0..0xDF (half-width kana) is no lead byte.
    {"SingleByteHighCharacter", "\xB1\\rB", {{"\xB1", kLine}, {"B", kRed}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ColorEscapes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EscapeCase>& p) {
                             // GoogleTest needs these names unique and free of spaces and
                             // punctuation.
                             return std::string(p.param.name);
                         });

// Same bytes as the TrailByteIsNoEscape row: without lead bytes, 0x5C opens the escape and "r"
// turns B red.
TEST(ColorEscapesCodePage, TrailByteCountsAsBackslashInSingleByteCodePage) {
    const std::vector<DrawnSegment> expected = {{"A\x95", kLine}, {"B", kRed}};
    EXPECT_EQ(expected, splitColorEscapes("A\x95\x5C" "rB", kLine, noLead));
}

}  // namespace
}  // namespace qel
