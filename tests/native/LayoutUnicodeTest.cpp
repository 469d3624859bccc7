// Unicode texts (a UTF-8 or UTF-16LE mark) lay out in characters: with every character as
// wide as its bytes in the code page (FakeServices), a UTF-8 and a UTF-16 page give the same
// lines, in UTF-8, as the page played from the code page's own file, in every line mode.
// Then what only Unicode texts have: invalid sequences, characters the code page lacks, a
// character cut by the line buffer, the mark itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/UnicodeDecoder.h"
#include "render/WideText.h"
#include "tests/native/CodePages.h"
#include "tests/native/LayoutStage.h"

namespace qel {
namespace {

using test::CodePage;

const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf16Mark = "\xFF\xFE";

std::string utf16(const std::string& utf8) {
    std::u16string units;
    for (size_t at = 0; at < utf8.size();) {
        const DecodedCharacter d = readUtf8Character(utf8.data() + at, utf8.size() - at);
        appendUtf16(units, d.point);
        at += d.length;
    }
    std::string bytes;
    for (char16_t u : units) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return bytes;
}

void useCodePage(FakeServices& services, CodePage::Id id) {
    const CodePage& cp = CodePage::get(id);
    services.leadByte = [&cp](uint8_t b) { return cp.isLeadByte(b); };
    services.encode = [&cp](uint32_t point) { return cp.encode(point); };
}

struct Page {
    Lines lines;
    int32_t firstLineExtent = 0;
    int32_t moveLeftSteps = 0;
    int32_t carryRows = 0;
};

struct Setup {
    CodePage::Id codePage = CodePage::Id::Cp1252;
    int32_t mode = 0;
    int32_t width = 80;
    int32_t height = 160;
    int32_t transitionIn = 0;
};

// Every page of a file, its lines up to the last with text; textIn turns each line of the
// table into UTF-8 (identity for Unicode texts).
std::vector<Page> play(const Setup& setup, const std::string& file,
                       const std::function<std::string(const std::string&)>& lineText) {
    LayoutStage s;
    useCodePage(s.services, setup.codePage);
    s.settings.setTurnLineMode(setup.mode);
    s.settings.setTransitionIn(setup.transitionIn);
    s.setWidth(setup.width);
    s.setHeight(setup.height);
    s.start(file);
    std::vector<Page> pages;
    while (pages.size() < 50 && s.page()) {
        Page p;
        for (const std::string& line : s.texts()) p.lines.push_back(lineText(line));
        while (!p.lines.empty() && p.lines.back().empty()) p.lines.pop_back();
        p.firstLineExtent = s.plugin.cursor.firstLineExtent;
        p.moveLeftSteps = s.plugin.cursor.moveLeftSteps;
        p.carryRows = s.plugin.cursor.carryRows;
        pages.push_back(p);
    }
    EXPECT_EQ(file.size(), s.plugin.readPosition);
    return pages;
}

std::string same(const std::string& s) { return s; }

std::string toUtf8(CodePage::Id id, const std::string& bytes) {
    // Back from the code page through its characters: each line's text is whole characters.
    const CodePage& cp = CodePage::get(id);
    std::string out;
    for (size_t at = 0; at < bytes.size();) {
        const size_t n = cp.isLeadByte(static_cast<uint8_t>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
        const std::string one = bytes.substr(at, n);
        bool found = false;
        for (uint32_t p = 0; p < 0x10000 && !found; ++p) {
            if (p >= 0xD800 && p <= 0xDFFF) continue;
            if ((n == 1 && static_cast<uint8_t>(one[0]) < 0x80 && p == static_cast<uint8_t>(one[0])) ||
                (p >= 0x80 && cp.encode(p) == one)) {
                std::u16string unit;
                std::string utf8;
                // UTF-8 of p
                if (p < 0x80) utf8 = std::string(1, static_cast<char>(p));
                else if (p < 0x800) utf8 = {static_cast<char>(0xC0 | p >> 6), static_cast<char>(0x80 | (p & 0x3F))};
                else utf8 = {static_cast<char>(0xE0 | p >> 12), static_cast<char>(0x80 | (p >> 6 & 0x3F)),
                             static_cast<char>(0x80 | (p & 0x3F))};
                out += utf8;
                found = true;
            }
        }
        EXPECT_TRUE(found) << "byte " << at;
        at += n;
    }
    return out;
}

struct SameCase {
    const char* what;
    Setup setup;
    std::string text;  // UTF-8, every character held by the code page
};

void checkSameAsCodePage(const std::vector<SameCase>& cases) {
    for (const SameCase& c : cases) {
        const std::string ansi = CodePage::get(c.setup.codePage).fromUtf8(c.text);
        ASSERT_FALSE(ansi.empty()) << c.what;
        const auto expected =
            play(c.setup, ansi, [&c](const std::string& l) { return toUtf8(c.setup.codePage, l); });
        ASSERT_FALSE(expected.empty()) << c.what;
        for (const std::string& file : {kUtf8Mark + c.text, kUtf16Mark + utf16(c.text)}) {
            const auto got = play(c.setup, file, same);
            ASSERT_EQ(expected.size(), got.size()) << c.what;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(expected[i].lines, got[i].lines) << c.what << ", page " << i;
                EXPECT_EQ(expected[i].firstLineExtent, got[i].firstLineExtent) << c.what;
                EXPECT_EQ(expected[i].moveLeftSteps, got[i].moveLeftSteps) << c.what;
                EXPECT_EQ(expected[i].carryRows, got[i].carryRows) << c.what;
            }
        }
    }
}

constexpr CodePage::Id k1252 = CodePage::Id::Cp1252;
constexpr CodePage::Id k932 = CodePage::Id::Cp932;
constexpr CodePage::Id k936 = CodePage::Id::Cp936;

TEST(LayoutUnicode, PagesEqualTheCodePagesInEveryMode) {
    // No two characters above ASCII in a row: modes 1 and 2 pair such bytes of a single-byte
    // code page, which a Unicode text has no need of.
    const std::string latin = "the quick brown fox\r\njumps over\nthe lazy dog. café « ôté »\n";
    const std::string japanese = "あいうえお。かきくけこ「さしすせそ」たちつてと\nなにぬねの\n";
    const std::string chinese = "中文中文中，文“中文”中文中文）\n中文\n";
    std::vector<SameCase> cases;
    for (int32_t mode = 0; mode <= 4; ++mode) {
        cases.push_back({"1252", {k1252, mode, 80, 160}, latin});
        cases.push_back({"932", {k932, mode, 80, 160}, japanese});
        cases.push_back({"936", {k936, mode, 80, 160}, chinese});
        cases.push_back({"escapes", {k1252, mode, 80, 160}, "abcdefghi\\bword \\c255000000xy\\q\\\n"});
        cases.push_back({"932 escapes", {k932, mode, 80, 160}, "アイウエ\\rbソrソr\\c000255000ソ"});
        cases.push_back({"control lines", {k1252, mode, 80, 160},
                         "ab\n_s32\ncd ef\n_cr\n\\gxy\n_o1\n_a2\nzz\n"});
    }
    // Pages that end on a line the display cuts (MoveUp carries it on).
    cases.push_back({"split last line", {k932, 1, 80, 40, 5}, japanese + japanese});
    cases.push_back({"page ends", {k1252, 3, 80, 40}, latin + latin + latin});
    checkSameAsCodePage(cases);
}

struct LinesCase {
    const char* what;
    Setup setup;
    std::string file;  // with its mark
    Lines expected;    // the first page's lines, UTF-8
};

void checkLines(const std::vector<LinesCase>& cases) {
    for (const LinesCase& c : cases) {
        const auto pages = play(c.setup, c.file, same);
        ASSERT_FALSE(pages.empty()) << c.what;
        EXPECT_EQ(c.expected, pages[0].lines) << c.what;
    }
}

const std::string kFffd = "\xEF\xBF\xBD";

TEST(LayoutUnicode, InvalidSequencesDrawReplacementCharacters) {
    checkLines({
        {"a byte that starts nothing", {k1252, 0}, kUtf8Mark + "a\xFF" "b", {"a" + kFffd + "b"}},
        {"a lone trail byte each", {k1252, 0}, kUtf8Mark + "\x80\x80x", {kFffd + kFffd + "x"}},
        {"an overlong form", {k1252, 0}, kUtf8Mark + "\xC0\xAFz", {kFffd + kFffd + "z"}},
        {"a sequence cut by the line end", {k1252, 0}, kUtf8Mark + "\xE3\x81\nb",
         {kFffd, "b"}},
        {"a surrogate in UTF-8", {k1252, 0}, kUtf8Mark + "\xED\xA0\x80q",
         {kFffd + kFffd + kFffd + "q"}},
        {"a sequence cut by the end of the file", {k1252, 0}, kUtf8Mark + "ab\xE3\x81",
         {"ab" + kFffd}},
        {"a lone surrogate in UTF-16", {k1252, 0}, kUtf16Mark + std::string("a\0\x00\xD8" "b\0", 6),
         {"a" + kFffd + "b"}},
        {"an odd last byte of UTF-16", {k1252, 0}, kUtf16Mark + std::string("a\0b", 3),
         {"a" + kFffd}},
        {"the mark is not drawn, a second one is", {k1252, 0}, kUtf8Mark + kUtf8Mark + "x",
         {"\xEF\xBB\xBFx"}},
        {"replacement characters are measured and cut", {k1252, 1}, kUtf8Mark + std::string(12, '\xFF'),
         {[] { std::string s; for (int i = 0; i < 10; ++i) s += kFffd; return s; }(), kFffd + kFffd}},
    });
}

TEST(LayoutUnicode, CharactersTheCodePageLacks) {
    checkLines({
        // One pixel width a byte of the code page; a character it lacks counts as one.
        {"Cyrillic in 1252 cuts by characters", {k1252, 1, 48}, kUtf8Mark + "Привет мир",
         {"Привет", " мир"}},
        {"mode 4 parts Cyrillic words at a line end", {k1252, 4, 160}, kUtf8Mark + "Привет\nмир",
         {"Привет мир"}},
        {"and Greek ones", {k1252, 4, 160}, kUtf8Mark + "λόγος\r\nκαι", {"λόγος και"}},
        {"but joins Korean lines", {k1252, 4, 160}, kUtf8Mark + "한국\n어", {"한국어"}},
        {"and Japanese ones under 1252", {k1252, 4, 160}, kUtf8Mark + "日本\n語", {"日本語"}},
        {"Hangul breaks between characters", {k1252, 3, 40}, kUtf8Mark + "한국어한국어", {"한국어한국", "어"}},
        {"。 may not begin a line by code point", {k1252, 3, 40}, kUtf8Mark + "日本語日本。",
         {"日本語日", "本。"}},
        {"characters beyond the BMP are one each", {k1252, 1, 16}, kUtf8Mark + "\xF0\x9F\x98\x80xy",
         {"\xF0\x9F\x98\x80x", "y"}},
    });
}

// The line buffer holds 510 bytes of UTF-8; a character that does not fit whole ends it.
TEST(LayoutUnicode, LineBufferNeverCutsACharacter) {
    std::string line;
    for (int i = 0; i < 169; ++i) line += "あ";  // 507 bytes
    const std::string file = kUtf8Mark + line + "ab" + "いc\nz";
    const auto pages = play({k1252, 0, 80, 160}, file, same);
    ASSERT_FALSE(pages.empty());
    ASSERT_EQ(2u, pages[0].lines.size());
    EXPECT_EQ(line + "ab", pages[0].lines[0]);
    EXPECT_EQ("z", pages[0].lines[1]);
}

}  // namespace
}  // namespace qel
