// The pages of a preview against the frames the DLL presents into a window for the same
// text and settings, read back from the window: in English with colours and a title, and in
// code pages 932 and 936 in every line mode, on a text whose lines would break before a
// character that may not begin a line or after one that may not end it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "include/qeltext.h"
#include "plugin/ParamTable.h"
#include "render/GdiMeasurer_win32.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/HostHarness.h"
#include "tests/win32/ReferencePage.h"
#include "tools/PageRun.h"

namespace qeltest {
namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

qeltool::RunResult preview(const Settings& settings, int w, int h) {
    qeltool::RunSettings s;
    s.width = w;
    s.height = h;
    s.params = settings;
    return qeltool::runPages(s);
}

// Plays the settings through the DLL in a window of w x h and waits for it to show each of
// the pages in turn; a page held for `hold` ms at most.
void expectTheDllShows(const std::vector<qeltool::ShownPage>& pages, const Settings& settings,
                       int w, int h, DWORD hold) {
    Plugin plugin;
    ASSERT_TRUE(plugin.loaded());
    TestWindow window(w, h, RGB(255, 0, 255));
    QelInstance* instance = plugin.create();
    plugin.setParams(instance, w, h, 0, 0, 1, 0, 0, 0, 1000);
    plugin.setParent(instance, window.hwnd());
    for (const auto& [name, value] : settings)
        for (uint32_t i = 0; i < QEL_PARAM_COUNT; ++i)
            if (name == qel::kParamTable[i].name) plugin.setParamValue(instance, i, value.c_str());
    ASSERT_EQ(1, plugin.run(instance));
    for (size_t i = 0; i < pages.size(); ++i) {
        const bool shown = pumpUntil(
            [&] { return readWindowPixels(window.hwnd(), 0, 0, w, h) == pages[i].pixels; }, hold);
        EXPECT_TRUE(shown) << "page " << i + 1 << " of the preview is not what the DLL shows";
        if (!shown) break;
    }
    plugin.stop(instance);
    plugin.destroy(instance);
}

TEST(Preview, PagesEqualTheFramesTheDllPresents) {
    ScratchDir dir;
    const int w = 160, h = 64;
    const std::string text = dir.writeText(
        "t.txt", "_r\r\n_o1\r\n_h2000000255\r\n_a1\r\nRed first line\r\nLine 1 of the text\r\nLine 2 of the text\r\n"
                 "Line 3 of the text\r\nLine 4 of the text\r\nLine 5 of the text\r\n", 1000);
    const Settings settings = {
        {"Text File Name", text}, {"TextFontSize", "16"}, {"TurnLine Mode", "1"},
        {"BgColor", "32768"}, {"DispTitleFlag", "1"}, {"TitleStr", "News"}, {"TitleHeight", "20"},
        {"TitleFontSize", "16"}, {"Delay", "2"}};
    const qeltool::RunResult run = preview(settings, w, h);
    ASSERT_TRUE(run.error.empty()) << run.error;
    ASSERT_GE(run.pages.size(), 2u);
    ASSERT_NE(run.pages[0].pixels, run.pages[1].pixels);
    expectTheDllShows({run.pages[0], run.pages[1]}, settings, w, h, 5000);
}

// UTF-8 text in the process's ANSI code page; empty when a character has no bytes there.
std::string ansi(const std::string& utf8) {
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &w[0], wide);
    BOOL lost = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), wide, nullptr, 0, nullptr, &lost);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), wide, &out[0], n, nullptr, &lost);
    return lost ? std::string() : out;
}

// Each line is five characters that fit the display and one that does not: a break there
// would begin the next line with the sixth (。、」）ー っ，”), or end this one with the fifth
// (「“). The rules of modes 3 and 4 move such a break one character earlier.
struct RuleLine {
    const char* utf8;
    const char* what;
};
const RuleLine kRuleLines[] = {
    {"中文中文中。文字", "。 may not begin a line"}, {"中文中文中、文字", "、 may not begin a line"},
    {"中文中文中」文字", "」 may not begin a line"}, {"中文中文中）文字", "） may not begin a line"},
    {"中文中文中ー文字", "ー may not begin a line"}, {"中文中文中っ文字", "っ may not begin a line"},
    {"中文中文中，文字", "， may not begin a line"}, {"中文中文中”文字", "” may not begin a line"},
    {"中文中文「文字", "「 may not end a line"},     {"中文中文“文字", "“ may not end a line"},
};

void expectEveryLineModeAsTheDll(const char* face) {
    const int32_t size = 16;
    qel::GdiMeasurer measurer;
    measurer.selectFont(qel::testing::fontRecord(face), size);
    auto width = [&](const std::string& bytes) { return measurer.width(bytes.data(), bytes.size()); };
    // Five double-byte characters and one pixel.
    const int w = width(ansi("中文中文中")) + 1;
    const int h = 400;
    std::string text;
    for (const RuleLine& line : kRuleLines) {
        SCOPED_TRACE(line.what);
        const std::string bytes = ansi(line.utf8);
        ASSERT_FALSE(bytes.empty()) << "the code page lacks a character of the line";
        ASSERT_LT(width(bytes.substr(0, 10)), w) << "five characters fit";
        ASSERT_GT(width(bytes.substr(0, 12)), w) << "the sixth does not";
        text += bytes + "\r\n";
    }
    ScratchDir dir;
    const std::string file = dir.writeText("t.txt", text, 1000);
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE("line mode " + std::to_string(mode));
        const Settings settings = {{"Text File Name", file}, {"Font Name", face},
                                   {"TextFontSize", std::to_string(size)},
                                   {"TurnLine Mode", std::to_string(mode)}, {"Delay", "30"}};
        const qeltool::RunResult run = preview(settings, w, h);
        ASSERT_TRUE(run.error.empty()) << run.error;
        ASSERT_EQ(1u, run.pages.size()) << "the text is one page in every mode";
        expectTheDllShows(run.pages, settings, w, h, 3000);
    }
}

TEST(PreviewCp932, PagesEqualTheDllsInEveryLineMode) {
    ASSERT_EQ(932u, GetACP());
    expectEveryLineModeAsTheDll("IPAGothic");
}

TEST(PreviewCp936, PagesEqualTheDllsInEveryLineMode) {
    ASSERT_EQ(936u, GetACP());
    expectEveryLineModeAsTheDll("Noto Sans CJK SC");
}

}  // namespace
}  // namespace qeltest
