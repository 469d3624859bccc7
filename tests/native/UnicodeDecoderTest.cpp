// The layout's Unicode decoder: marks, characters with their byte lengths, U+FFFD for what
// is no character, characters cut by the end of the bytes given; the East Asian Width
// table; and the line end that line mode 4 reads as a space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/DroppedLineEnd.h"
#include "render/EastAsianWidth.h"
#include "render/UnicodeDecoder.h"

namespace qel {
namespace {

struct Read {
    char32_t point;
    size_t length;
    bool operator==(const Read& o) const { return point == o.point && length == o.length; }
};

std::ostream& operator<<(std::ostream& os, const Read& r) {
    return os << "U+" << std::hex << static_cast<uint32_t>(r.point) << std::dec << "/" << r.length;
}

// Reads the whole string character by character, as a page does at the end of the file.
std::vector<Read> readAll(TextEncoding encoding, const std::string& bytes) {
    std::vector<Read> out;
    size_t at = 0;
    while (at < bytes.size()) {
        const DecodedCharacter c = readCharacter(encoding, bytes.data() + at, bytes.size() - at);
        EXPECT_NE(DecodeStatus::End, c.status);
        EXPECT_GE(c.length, 1u);
        if (c.length == 0) break;
        out.push_back({c.point, c.length});
        at += c.length;
    }
    return out;
}

constexpr char32_t R = kReplacementCharacter;

TEST(UnicodeDecoder, Utf8CharactersAndWhatIsNone) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Read> expect;
    };
    const Case cases[] = {
        {"ASCII", "a\\r", {{'a', 1}, {'\\', 1}, {'r', 1}}},
        {"two, three and four bytes", "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80",
         {{0xE9, 2}, {0x65E5, 3}, {0x1F600, 4}}},
        {"the edges of each length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {{0x80, 2}, {0x7FF, 2}, {0x800, 3}, {0xFFFF, 3}, {0x10000, 4}, {0x10FFFF, 4}}},
        {"overlong two bytes: neither byte starts one", "\xC0\xAF" "a", {{R, 1}, {R, 1}, {'a', 1}}},
        {"overlong three bytes", "\xE0\x80\xAF", {{R, 1}, {R, 1}, {R, 1}}},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        {"surrogate", "\xED\xA0\x80" "b", {{R, 1}, {R, 1}, {R, 1}, {'b', 1}}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        {"bytes that start nothing", "\x80\xBF\xF5\xFF", {{R, 1}, {R, 1}, {R, 1}, {R, 1}}},
        {"a start broken by ASCII: one U+FFFD, the ASCII kept", "\xE2\x82(", {{R, 2}, {'(', 1}}},
        {"a start broken by another start", "\xE6\x97\xE6\x97\xA5", {{R, 2}, {0x65E5, 3}}},
        {"a start at the end of the file", "x\xF0\x9F\x98", {{'x', 1}, {R, 3}}},
        {"the mark inside a text is a character", "\xEF\xBB\xBF", {{0xFEFF, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expect, readAll(TextEncoding::Utf8, c.bytes));
    }
}

TEST(UnicodeDecoder, Utf16CharactersPairsAndLoneSurrogates) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Read> expect;
    };
    const Case cases[] = {
        {"BMP", std::string("A\0\xE5\x65", 4), {{'A', 2}, {0x65E5, 2}}},
        {"a pair", std::string("\x3D\xD8\x00\xDE", 4), {{0x1F600, 4}}},
        {"the last pair", std::string("\xFF\xDB\xFF\xDF", 4), {{0x10FFFF, 4}}},
        {"a low one alone", std::string("\x00\xDC" "a\0", 4), {{R, 2}, {'a', 2}}},
        {"a high one before no low one", std::string("\x3D\xD8" "a\0", 4), {{R, 2}, {'a', 2}}},
        {"two high ones, then the pair's low", std::string("\x3D\xD8\x3D\xD8\x00\xDE", 6),
         {{R, 2}, {0x1F600, 4}}},
        {"an odd byte at the end", std::string("a\0b", 3), {{'a', 2}, {R, 1}}},
        {"a high one at the end", std::string("a\0\x3D\xD8", 4), {{'a', 2}, {R, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expect, readAll(TextEncoding::Utf16LE, c.bytes));
    }
}

// The line buffer or the read buffer may end inside a character: every cut of a valid
// character is Incomplete over the bytes there are, and the whole reads once more bytes
// come; a cut never turns an invalid start into an incomplete one.
TEST(UnicodeDecoder, CharacterCutByTheEndOfTheBytesIsIncomplete) {
    struct Case {
        TextEncoding encoding;
        std::string bytes;
        char32_t point;
    };
    const Case cases[] = {
        {TextEncoding::Utf8, "\xC3\xA9", 0xE9},
        {TextEncoding::Utf8, "\xE6\x97\xA5", 0x65E5},
        {TextEncoding::Utf8, "\xF0\x9F\x98\x80", 0x1F600},
        {TextEncoding::Utf16LE, std::string("\xE5\x65", 2), 0x65E5},
        {TextEncoding::Utf16LE, std::string("\x3D\xD8\x00\xDE", 4), 0x1F600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(c.point));
        for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
            const DecodedCharacter d = readCharacter(c.encoding, c.bytes.data(), cut);
            EXPECT_EQ(DecodeStatus::Incomplete, d.status) << "cut after " << cut;
            EXPECT_EQ(cut, d.length);
            EXPECT_EQ(R, d.point);
        }
        const DecodedCharacter whole = readCharacter(c.encoding, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(DecodeStatus::Character, whole.status);
        EXPECT_EQ(c.point, whole.point);
        EXPECT_EQ(c.bytes.size(), whole.length);
    }
    // Starts that no further byte can mend are invalid at once, however short the rest.
    for (const char* s : {"\xE0\x80", "\xED\xA0", "\xF0\x80", "\xF4\x90", "\xC0"}) {
        const DecodedCharacter d = readUtf8Character(s, std::char_traits<char>::length(s));
        EXPECT_EQ(DecodeStatus::Invalid, d.status) << testing::PrintToString(std::string(s));
        EXPECT_EQ(1u, d.length);
    }
    EXPECT_EQ(DecodeStatus::End, readUtf8Character("", 0).status);
    EXPECT_EQ(DecodeStatus::End, readUtf16Character("", 0).status);
}

TEST(UnicodeDecoder, MarkSaysTheEncodingAndItsLength) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        size_t length;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBFHello", TextEncoding::Utf8, 3},
        {"\xEF\xBB\xBF", TextEncoding::Utf8, 3},
        {std::string("\xFF\xFEH\0", 4), TextEncoding::Utf16LE, 2},
        {"\xEF\xBB", TextEncoding::CodePage, 0},          // too short for the mark
        {"\xFE\xFF\0H", TextEncoding::CodePage, 0},       // big-endian UTF-16 is not read
        {"Hello", TextEncoding::CodePage, 0},
        {"\x93\xFA\x96\x7B", TextEncoding::CodePage, 0},  // code page 932
        {"", TextEncoding::CodePage, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const EncodingMark mark = detectEncodingMark(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(c.encoding, mark.encoding);
        EXPECT_EQ(c.length, mark.length);
    }
}

TEST(EastAsianWidth, WideAndFullwidthOnly) {
    struct Case {
        char32_t point;
        bool wide;
    };
    const Case cases[] = {
        {'A', false},     {0x00E9, false},  {0x03B1, false},   // Na, N, A (Greek)
        {0x0416, false},  {0x10FF, false},  {0x1100, true},    // Cyrillic; Hangul jamo edge
        {0x115F, true},   {0x1160, false},  {0x3000, true},    // jamo end; ideographic space
        {0x3042, true},   {0x30FC, true},   {0x4E00, true},    // kana, CJK
        {0x9FFF, true},   {0xAC00, true},   {0xD7A3, true},    // Hangul syllables
        {0xD7A4, false},  {0xFF01, true},   {0xFF61, false},   // F, H (halfwidth)
        {0xFFE0, true},   {0xFFE8, false},  {0x1F600, true},   // F, H; emoji
        {0x20000, true},  {0x2A6E0, true},  {0x2FFFD, true},   // plane 2, reserved too
        {0x3FFFD, true},  {0x3FFFE, false}, {0x10FFFF, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.wide, isEastAsianWide(c.point)) << "U+" << std::hex << static_cast<uint32_t>(c.point);

    // The lookup is a binary search: the ranges must be sorted, disjoint and not adjacent.
    const CodePointRanges table = eastAsianWideRanges();
    ASSERT_GT(table.count, 0u);
    for (size_t i = 0; i < table.count; ++i) {
        EXPECT_LE(table.ranges[i].first, table.ranges[i].last);
        if (i > 0) {
            EXPECT_GT(table.ranges[i].first, table.ranges[i - 1].last + 1) << i;
        }
    }
}

// A small code page in the manner of 1252 or 932: ASCII and Latin-1 letters in one byte;
// kana, CJK and (as 932 has them) Greek and Cyrillic in two; Hangul in none.
CodePageForm form1252(char32_t p) {
    return p < 0x100 ? CodePageForm::OneByte : CodePageForm::None;
}
CodePageForm form932(char32_t p) {
    if (p < 0x80 || (p >= 0xFF61 && p <= 0xFF9F)) return CodePageForm::OneByte;
    if ((p >= 0x3040 && p <= 0x30FF) || (p >= 0x4E00 && p <= 0x9FFF) ||
        (p >= 0x0391 && p <= 0x03C9) || (p >= 0x0410 && p <= 0x044F))
        return CodePageForm::TwoBytes;
    return CodePageForm::None;
}

TEST(DroppedLineEnd, ReadsAsSpaceWhereTheCodePageTextWouldHaveOne) {
    struct Case {
        const char* name;
        char32_t before, after;
        bool in1252, in932;
    };
    const Case cases[] = {
        {"two letters", 'x', 'y', true, true},
        {"Latin-1 letters", 0xE9, 0xE8, true, true},        // 932 lacks them: not wide
        {"a space before", ' ', 'y', false, false},
        {"a space after", 'x', ' ', false, false},
        {"a tab", 'x', '\t', false, false},
        {"DEL", 0x7F, 'y', false, false},
        {"a letter, then kana", 'x', 0x3042, false, false},  // kana: wide / two bytes
        {"CJK, then a letter", 0x65E5, 'y', false, false},
        {"two CJK", 0x65E5, 0x672C, false, false},
        {"Cyrillic words", 0x0416, 0x0436, true, false},      // one byte in 1251; two in 932
        {"Greek, then a letter", 0x03B2, 'y', true, false},
        {"Hangul", 0xD55C, 0xAD6D, false, false},             // held by neither, wide
        {"halfwidth katakana", 0xFF71, 0xFF72, true, true},    // one byte in 932, not wide
        {"fullwidth letters", 0xFF21, 0xFF22, false, false},  // F
        {"U+FFFD", kReplacementCharacter, 'y', true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.in1252, lineEndReadsAsSpace(c.before, c.after, form1252));
        EXPECT_EQ(c.in932, lineEndReadsAsSpace(c.before, c.after, form932));
    }
}

}  // namespace
}  // namespace qel
