// Texts with a UTF-8 or UTF-16 mark, played by the DLL's own code (the preview's run): a page
// whose characters the ANSI code page holds looks exactly as the same page played from the
// ANSI file, in every line mode, under 1252, 932 and 936; and under 1252 Japanese, Chinese,
// Korean, Greek and Cyrillic in Arial draw in the fallback faces, never as missing-glyph boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/win32/HostHarness.h"
#include "tools/PageRun.h"

namespace qeltest {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

std::wstring wide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &w[0], n);
    return w;
}

// The UTF-8 text in the ANSI code page; empty when it lacks a character.
std::string ansi(const std::string& utf8) {
    const std::wstring w = wide(utf8);
    BOOL lost = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, &lost);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), &out[0], n, nullptr, &lost);
    return lost ? std::string() : out;
}

std::string utf16File(const std::string& utf8) {
    const std::wstring w = wide(utf8);
    std::string bytes = "\xFF\xFE";
    for (wchar_t u : w) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8 & 0xFF));
    }
    return bytes;
}

std::vector<std::vector<qel::Pixel>> pagesOf(const ScratchDir& dir, const std::string& name,
                                             const std::string& bytes, Settings settings,
                                             int w, int h) {
    settings.push_back({"Text File Name", dir.writeText(name, bytes, 1000)});
    qeltool::RunSettings s;
    s.width = w;
    s.height = h;
    s.params = settings;
    s.maxPages = 40;
    const qeltool::RunResult run = qeltool::runPages(s);
    EXPECT_TRUE(run.error.empty()) << run.error;
    std::vector<std::vector<qel::Pixel>> pages;
    for (const auto& page : run.pages) pages.push_back(page.pixels);
    return pages;
}

// Where two runs first differ: the page, and the pixel's column and row.
std::string firstDifference(const std::vector<std::vector<qel::Pixel>>& a,
                            const std::vector<std::vector<qel::Pixel>>& b, int w) {
    if (a.size() != b.size()) return std::to_string(a.size()) + " pages against " + std::to_string(b.size());
    for (size_t p = 0; p < a.size(); ++p)
        for (size_t i = 0; i < a[p].size() && i < b[p].size(); ++i)
            if (a[p][i] != b[p][i])
                return "page " + std::to_string(p) + " at " + std::to_string(i % w) + "," +
                       std::to_string(i / w);
    return {};
}

void expectUnicodeAsAnsi(const std::string& utf8, const char* face) {
    const std::string bytes = ansi(utf8);
    ASSERT_FALSE(bytes.empty()) << "the code page lacks a character of the text";
    ScratchDir dir;
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const Settings settings = {{"Font Name", face},       {"TextFontSize", "16"},
                                   {"TurnLine Mode", std::to_string(mode)},
                                   {"Delay", "0"}};
        const auto expected = pagesOf(dir, "ansi.txt", bytes, settings, 120, 48);
        ASSERT_GE(expected.size(), 2u);
        EXPECT_EQ("", firstDifference(expected, pagesOf(dir, "utf8.txt", "\xEF\xBB\xBF" + utf8,
                                                        settings, 120, 48), 120))
            << "UTF-8";
        EXPECT_EQ("", firstDifference(expected, pagesOf(dir, "utf16.txt", utf16File(utf8),
                                                        settings, 120, 48), 120))
            << "UTF-16";
    }
}

TEST(UnicodeText, PagesEqualTheAnsiFile) {
    expectUnicodeAsAnsi(
        "_r\r\nCaf\xC3\xA9 na\xC3\xAFve \\gcolour \xC3\xA9t\xC3\xA9 "
        "d\xC3\xA9j\xC3\xA0 vu\r\n_s20\r\nthe quick brown fox jumps over the lazy dog\r\n"
        "\xC2\xAB quoted \xC2\xBB and \\c000000255blue\\y yellow\n",
        "Arial");
}

TEST(UnicodeTextCp932, PagesEqualTheAnsiFile) {
    expectUnicodeAsAnsi(
        "_r\r\n日本語のテキスト、「かぎ」と。\\g緑の文字\r\nカタカナとｶﾀｶﾅ、ソ表示\\r赤\r\n"
        "あいうえおかきくけこさしすせそ\nたちつてと、なにぬねの\n",
        "Noto Sans CJK JP");
}

TEST(UnicodeTextCp936, PagesEqualTheAnsiFile) {
    expectUnicodeAsAnsi(
        "_r\r\n中文文本，“引号”。\\g绿色文字\r\n简体中文显示测试\\r红色\r\n"
        "一二三四五六七八九十百千万\n东南西北\n",
        "SimSun");
}

// A character no face has draws the own face's missing-glyph box; each script's characters
// must draw otherwise, and draw something.
TEST(UnicodeText, EveryScriptDrawsWithoutMissingGlyphBoxesInArial) {
    ScratchDir dir;
    const Settings settings = {{"Font Name", "Arial"}, {"TextFontSize", "32"}, {"Delay", "0"}};
    const int w = 64, h = 40;
    const auto box = pagesOf(dir, "box.txt", "\xEF\xBB\xBF\xF3\xB0\x80\x80", settings, w, h);
    ASSERT_FALSE(box.empty());
    const auto blank = pagesOf(dir, "blank.txt", "\xEF\xBB\xBF ", settings, w, h);
    ASSERT_FALSE(blank.empty());
    ASSERT_NE(box[0], blank[0]) << "the missing-glyph box draws";
    const char* characters[] = {"日", "本", "語", "か", "中", "汉", "国", "한", "국", "어",
                                "λ", "Ω", "ж", "Я"};
    for (const char* c : characters) {
        SCOPED_TRACE(c);
        const auto page = pagesOf(dir, "c.txt", std::string("\xEF\xBB\xBF") + c, settings, w, h);
        ASSERT_FALSE(page.empty());
        EXPECT_NE(box[0], page[0]);
        EXPECT_NE(blank[0], page[0]);
    }
}

}  // namespace
}  // namespace qeltest
