// Line breaking with real fonts and the system's code page: a cut keeps double-byte
// characters whole, and the word-wrap modes break between words, or between characters
// under the line-break rules, at the widths the GDI measurer gives. Suites with Cp932 and
// Cp936 in their names run in those code pages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engine/Services.h"
#include "render/GdiMeasurer_win32.h"
#include "render/PageBuilder.h"
#include "tests/win32/ReferencePage.h"

namespace qel {
namespace {

using testing::fontRecord;
using Lines = std::vector<std::string>;

constexpr int32_t kSize = 16;

// UTF-8 text in the process's ANSI code page.
std::string ansi(const std::string& utf8) {
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
    std::wstring w(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &w[0], wide);
    const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), wide, &out[0], n, nullptr, nullptr);
    return out;
}

int32_t measured(const std::string& bytes) {
    GdiMeasurer m;
    m.selectFont(fontRecord("Arial"), kSize);
    return m.width(bytes.data(), bytes.size());
}

// The system's code page as the plug-in sees it, through its platform services.
const TextCodePage& systemCodePage() {
    static const TextCodePage page([](uint8_t b) { return defaultServices().isLeadByte(b); },
                                   [](uint32_t point) {
                                       return defaultServices().ansiCharacter(point);
                                   });
    return page;
}

Lines layOut(const std::string& text, int32_t mode, int32_t width) {
    PageCursor p;
    p.currentFontSize = kSize;
    p.currentFont = fontRecord("Arial");
    GdiMeasurer m;
    m.selectFont(p.currentFont, p.currentFontSize);
    PageSettings s;
    s.mode = lineModeOf(mode);
    s.displayWidth = width;
    s.displayHeight = 10 * kSize;
    s.codePage = &systemCodePage();
    layOutPage(p, text, &m, s);
    Lines lines;
    for (int i = 0; i < p.lineCount; ++i) lines.push_back(p.lineTable[i].text);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

struct BreakCase {
    const char* what;
    int32_t mode;
    std::string fits;  // UTF-8: the display is one pixel wider than this
    std::string text;
    Lines expected;
};

void checkBreaks(const std::vector<BreakCase>& cases) {
    for (const BreakCase& c : cases) {
        Lines expected;
        for (const std::string& line : c.expected) expected.push_back(ansi(line));
        EXPECT_EQ(expected, layOut(ansi(c.text), c.mode, measured(ansi(c.fits)) + 1)) << c.what;
    }
}

// Every line is whole characters, none is wider than the display, and the character
// that follows a line would not have fitted on it.
void expectWholeCharacters(const std::string& text, int32_t mode, int32_t width) {
    const Lines lines = layOut(text, mode, width);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        size_t at = 0;
        while (at < line.size()) at += IsDBCSLeadByte(static_cast<BYTE>(line[at])) ? 2 : 1;
        EXPECT_EQ(line.size(), at) << "line " << i << " ends inside a character";
        EXPECT_LE(measured(line), width) << "line " << i;
        if (i + 1 < lines.size()) {
            const std::string& next = lines[i + 1];
            ASSERT_FALSE(next.empty());
            EXPECT_TRUE(IsDBCSLeadByte(static_cast<BYTE>(next[0]))) << "line " << i + 1;
            EXPECT_GT(measured(line + next.substr(0, 2)), width) << "line " << i;
        }
        joined += line;
    }
    EXPECT_EQ(text, joined);
}

TEST(LayoutBreaks, EnglishWordWrapWithArial) {
    checkBreaks({
        {"at the last space that fits", 3, "the quick brown", "the quick brown fox jumps",
         {"the quick brown", "fox jumps"}},
        {"escapes take no width", 3, "the quick brown", "the \\rquick brown fox jumps",
         {"the \\rquick brown", "fox jumps"}},
        {"mode 4 joins file lines with a space", 4, "the quick brown",
         "the quick\r\nbrown fox\r\njumps", {"the quick brown", "fox jumps"}},
        {"an escape goes with its word", 3, "the quick", "the quick \\bbrown",
         {"the quick", "\\bbrown"}},
    });
}

TEST(LayoutBreaksCp932, CodePageIs932) { ASSERT_EQ(932u, GetACP()); }

TEST(LayoutBreaksCp932, CutKeepsKatakanaWhole) {
    for (int32_t mode : {1, 2})
        expectWholeCharacters(ansi("アイウエオカキクケコサシスセソ"), mode, 150);
}

TEST(LayoutBreaksCp932, WordWrapRules) {
    checkBreaks({
        {"between characters", 3, "あいうえお", "あいうえおかきくけこ",
         {"あいうえお", "かきくけこ"}},
        {"。 may not begin a line", 3, "あいうえお", "あいうえお。かき", {"あいうえ", "お。かき"}},
        {"「 may not end one", 3, "あいうえ「", "あいうえ「おか", {"あいうえ", "「おか"}},
        {"small ッ stays behind", 3, "アイウエオ", "アイウエオッ", {"アイウエ", "オッ"}},
        {"a Latin word stays whole", 3, "あいabcdefg", "あいabcdefgh", {"あい", "abcdefgh"}},
    });
}

TEST(LayoutBreaksCp936, CodePageIs936) { ASSERT_EQ(936u, GetACP()); }

TEST(LayoutBreaksCp936, CutKeepsExtensionCharactersWhole) {
    for (int32_t mode : {1, 2}) expectWholeCharacters(ansi("丂丄丅丆丏丒丗丟丠両丣並"), mode, 100);
}

TEST(LayoutBreaksCp936, WordWrapRules) {
    checkBreaks({
        {"， may not begin a line", 3, "中文中文中", "中文中文中，文", {"中文中文", "中，文"}},
        {"“ may not end one", 3, "中文中文“", "中文中文“中文", {"中文中文", "“中文"}},
    });
}

}  // namespace
}  // namespace qel
