// The pages in the user's language: the Japanese and Chinese templates, their list data
// and tab captions. These suites run under the matching language (code page 932 / 936).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/ControlIds.h"
#include "tests/win32/DialogHarness.h"

namespace {

using namespace qel::test;
namespace text = qel::dialog::text;
namespace title = qel::dialog::title;

// Checks the options sheet in one user language against the texts expected there. A Language holds
// those texts, the tests for code pages 932 and 936 each fill one in, and checkLanguage works
// through a single sheet session with it on a new instance. The session compares captions and
// lists, provokes the integer prompt and closes with OK, and the settings are read back once
// runSheet has returned. One more test covers a value without a list entry.
struct Language {
    const char* tag;
    std::vector<std::wstring> tabs;
    std::vector<std::wstring> transitions;
    std::vector<std::wstring> lineModes;
    std::wstring displayTextCaption;
};

// An ASSERT inside the script leaves only the lambda, so the checks after runSheet still run. The
// harness cancels a sheet left open that way.
void checkLanguage(const Language& lang) {
    OptionsDll dll;
    ASSERT_TRUE(dll.loaded());
    QelInstance* instance = dll.create();
    ASSERT_NE(nullptr, instance);
    ASSERT_TRUE(dll.set(instance, 2, "4"));
    ASSERT_TRUE(dll.set(instance, 3, "3"));
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        for (size_t i = 0; i < lang.tabs.size(); ++i)
            EXPECT_EQ(lang.tabs[i], d.tabCaption(static_cast<int>(i)));
        EXPECT_EQ(lang.displayTextCaption, windowTextW(d.item(text::kDisplayFlag)));
        HWND transitions = d.item(text::kTransitionList);
        // The counts must agree before the loop, which asks the list for one entry per expected
        // text.
        ASSERT_EQ(static_cast<int>(lang.transitions.size()), comboCount(transitions));
        for (size_t i = 0; i < lang.transitions.size(); ++i)
            EXPECT_EQ(lang.transitions[i], comboEntry(transitions, static_cast<int>(i))) << i;
        HWND modes = d.item(text::kLineModeList);
        ASSERT_EQ(static_cast<int>(lang.lineModes.size()), comboCount(modes));
        for (size_t i = 0; i < lang.lineModes.size(); ++i)
            EXPECT_EQ(lang.lineModes[i], comboEntry(modes, static_cast<int>(i))) << i;
        // Entry 4 of the transitions and entry 3 of the line modes exist here, empty or not.
        EXPECT_EQ(4, SendMessageW(transitions, CB_GETCURSEL, 0, 0));
        EXPECT_EQ(3, SendMessageW(modes, CB_GETCURSEL, 0, 0));
        const std::string tag = lang.tag;
        saveScreenshot(d.sheet(), tag + "-text");
        // The transition goes from entry 4 to entry 3, which has no text in Japanese. Setting 2
        // must then read "3", so the index is what gets saved.
        d.selectListEntry(text::kTransitionList, 3);
        ASSERT_TRUE(d.selectTab(1));
        saveScreenshot(d.sheet(), tag + "-title");
        ASSERT_TRUE(d.selectTab(2));
        saveScreenshot(d.sheet(), tag + "-background");
        // The integer prompt is the Chinese one in every language.
        ASSERT_TRUE(d.selectTab(1));
        // An empty field is no integer, so this first OK is refused and the sheet stays open
        // behind the prompt. The "12" set later lets the second OK close it.
        d.setText(title::kFontHeight, "");
        d.press(PSBTN_OK);
        HWND box = d.waitForOwnedDialog();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(L"请键入一个整数。", messageBoxText(box));
        saveScreenshot(box, tag + "-prompt");
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(d.waitGone(box));
        d.setText(title::kFontHeight, "12");
        d.press(PSBTN_OK);
    }));
    EXPECT_EQ("3", dll.get(instance, 2));  // the picked entry, empty in Japanese
    EXPECT_EQ("3", dll.get(instance, 3));
    EXPECT_EQ("12", dll.get(instance, 22));
    dll.destroy(instance);
}

TEST(DialogLanguagesCp932, JapaneseTemplatesAndLists) {
    checkLanguage({"ja",
                   {L"テキスト", L"タイトル", L"背景"},
                   {L"即時表示", L"上ヘ表示", L"下ヘ表示", L"", L""},
                   {L"切断", L"自動改行", L"忽略チェンジライン・キャラクタ", L"単語で折り返し",
                    L"単語で折り返し（改行を無視）"},
                   L"テキストを表示"});
}

// The Japanese transition list has five entries: a sixth value survives OK.
TEST(DialogLanguagesCp932, OkKeepsATransitionTheListLacks) {
    OptionsDll dll;
    ASSERT_TRUE(dll.loaded());
    QelInstance* instance = dll.create();
    ASSERT_NE(nullptr, instance);
    ASSERT_TRUE(dll.set(instance, 2, "5"));
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        // Five entries have the indices 0 to 4, so value 5 selects nothing and the list reports
        // CB_ERR.
        EXPECT_EQ(CB_ERR, SendMessageW(d.item(text::kTransitionList), CB_GETCURSEL, 0, 0));
        d.press(PSBTN_OK);
    }));
    EXPECT_EQ("5", dll.get(instance, 2));
    dll.destroy(instance);
}

TEST(DialogLanguagesCp936, ChineseTemplatesAndLists) {
    checkLanguage({"zh",
                   {L"文本", L"标题", L"背景"},
                   {L"立即显示", L"上移显示", L"左移显示", L"自下而上显示", L"自上而下显示",
                    L"自右而左显示", L"自左而右显示", L"横百页窗", L"竖百页窗"},
                   {L"截断", L"自动换行", L"过滤换行符", L"按词换行", L"按词换行（过滤换行符）"},
                   L"显示文本"});
}

}  // namespace
