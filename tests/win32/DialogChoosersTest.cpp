// The colour, font and file choosers of the option pages, answered by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialog/ControlIds.h"
#include "tests/win32/DialogHarness.h"

namespace {

using namespace qel::test;
namespace text = qel::dialog::text;
namespace title = qel::dialog::title;
namespace bg = qel::dialog::background;

constexpr int kFontStrikeOut = 0x410;  // the font dialog's check boxes and face list
constexpr int kFontUnderline = 0x411;
constexpr int kFontFaceList = 0x470;
constexpr int kColorRed = 706;  // the colour dialog's red, green and blue fields
constexpr int kColorGreen = 707;
constexpr int kColorBlue = 708;
constexpr int kFileNameCombo = 0x47c;  // the file dialog's name field
constexpr int kFileNameEdit = 0x480;

// Gives each test its own plugin instance. The tests prepare settings through the DLL, work the
// sheet through runSheet, then read the settings back from the same instance.
class DialogChoosers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dll.loaded());
        instance = dll.create();
        ASSERT_NE(nullptr, instance);
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when there may be no instance to
        // destroy.
        if (instance) dll.destroy(instance);
        if (!tempFile.empty()) DeleteFileA(tempFile.c_str());
    }
    // An existing file with a name of our own, as a full path.
    std::string makeFile(const char* name) {
        // The path is kept in tempFile for TearDown to delete. It holds one name, so a test should
        // call this once. CREATE_ALWAYS empties a file left by an earlier run instead of failing
        // on it.
        char dir[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, dir);
        tempFile = std::string(dir) + name;
        HANDLE f = CreateFileA(tempFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, f);
        CloseHandle(f);
        return tempFile;
    }
    // Answers the chooser that `d` has opened, after `prepare` worked its controls.
    static void answer(SheetDriver& d, const std::wstring& expectedTitle, int button,
                       const std::function<void(HWND)>& prepare = nullptr) {
        // Runs on the driver thread while the sheet's thread sits in the chooser's own message
        // loop. A failed assertion here leaves only this function, and the calling script goes on.
        HWND dialog = d.waitForOwnedDialog();
        ASSERT_NE(nullptr, dialog);
        // An empty expected title means the title is not checked.
        if (!expectedTitle.empty()) {
            EXPECT_EQ(expectedTitle, windowTextW(dialog));
        }
        if (prepare) prepare(dialog);
        // The button press is posted as the command a real click would cause. Waiting for the
        // chooser to vanish keeps the next step from finding the same window again.
        PostMessageA(dialog, WM_COMMAND, button, 0);
        EXPECT_TRUE(d.waitGone(dialog));
    }
    OptionsDll dll;
    QelInstance* instance = nullptr;
    std::string tempFile;
};

// Fills both font records with an odd escapement and width first, so that any field merged from
// the old record instead of replaced would show up at the end.
TEST_F(DialogChoosers, FontChosenWithOkReplacesTheWholeRecordOnBothPages) {
    qel::InstanceProbe& probe = probeOf(instance);
    for (const qel::FontSlot slot : {qel::FontSlot::Text, qel::FontSlot::Title}) {
        qel::FontRecord f = probe.font(slot);
        f.lfEscapement = 900;
        f.lfWidth = 77;
        f.lfWeight = 700;
        probe.setFont(slot, f);
    }
    // The two heights differ, so a page that showed or stored the other page's height would be
    // caught.
    ASSERT_TRUE(dll.set(instance, 9, "20"));
    ASSERT_TRUE(dll.set(instance, 22, "30"));
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        // Picks a face and ticks underline and strike-out as a user would.
        auto tick = [](HWND dialog) {
            HWND faces = GetDlgItem(dialog, kFontFaceList);
            // CB_SELECTSTRING moves the selection without notifying the parent, so the
            // CBN_SELCHANGE a user's pick would cause is sent by hand. The start index -1 searches
            // the list from its top.
            SendMessageA(faces, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>("Liberation Serif"));
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFontFaceList, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(faces));
            // BM_CLICK toggles the box, so it ends ticked only because it starts clear. The
            // records read back below confirm that it did.
            SendDlgItemMessageA(dialog, kFontUnderline, BM_CLICK, 0, 0);
            SendDlgItemMessageA(dialog, kFontStrikeOut, BM_CLICK, 0, 0);
        };
        d.click(text::kFontButton);
        answer(d, L"", IDOK, tick);
        EXPECT_EQ("Liberation Serif", d.text(text::kFontName));
        // The height field keeps the configured 20 whatever size the font dialog worked with.
        EXPECT_EQ("20", d.text(text::kTextHeight));
        ASSERT_TRUE(d.selectTab(1));
        d.setText(title::kTitleText, "typed, then lost");
        d.click(title::kFontButton);
        answer(d, L"", IDOK, tick);
        // Loading after the choice puts the stored title back into the field.
        EXPECT_EQ("", d.text(title::kTitleText));
        EXPECT_EQ("30", d.text(title::kFontHeight));
        d.press(PSBTN_OK);
    }));
    for (const qel::FontSlot slot : {qel::FontSlot::Text, qel::FontSlot::Title}) {
        const qel::FontRecord f = probe.font(slot);
        EXPECT_STREQ("Liberation Serif", f.lfFaceName);
        EXPECT_EQ(0, f.lfEscapement);  // the dialog's record, not the old one
        EXPECT_EQ(0, f.lfWidth);
        EXPECT_EQ(1, f.lfUnderline);
        EXPECT_EQ(1, f.lfStrikeOut);  // the title font's has no parameter of its own
        EXPECT_LT(f.lfHeight, 0);     // the dialog gives the character height
    }
    // The height settings still read as they were set, although lfHeight in the records is now the
    // dialog's negative value.
    EXPECT_EQ("20", dll.get(instance, 9));
    EXPECT_EQ("30", dll.get(instance, 22));
    EXPECT_EQ("1", dll.get(instance, 5));
    EXPECT_EQ("1", dll.get(instance, 24));
}

// Separates two effects of a cancelled chooser: the font record stays as it was, yet the page is
// loaded again from the stored settings, dropping whatever was typed but not saved.
TEST_F(DialogChoosers, FontCancelledKeepsTheRecordAndStillReloadsThePage) {
    qel::InstanceProbe& probe = probeOf(instance);
    qel::FontRecord font = probe.font(qel::FontSlot::Text);
    // An escapement the font dialog would not hand back serves as the mark that the record was
    // left alone.
    font.lfEscapement = 900;
    probe.setFont(qel::FontSlot::Text, font);
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        // The flag saves, the refused height stops the save, so line space and delay
        // keep their values.
        d.setCheck(text::kDisplayFlag, false);
        d.setText(text::kTextHeight, "x");
        d.setText(text::kLineSpace, "8");
        d.setText(text::kDelay, "55");
        // Leaving the page makes it save. The change is posted because the refusal opens a message
        // box, and a sent message would block this thread, the one that has to close the box.
        PostMessageA(d.sheet(), PSM_SETCURSEL, 1, 0);
        HWND box = d.waitForOwnedDialog();
        ASSERT_NE(nullptr, box);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(d.waitGone(box));
        d.click(text::kFontButton);
        answer(d, L"", IDCANCEL);
        // The flag was saved before the height was refused, so it stays clear after the reload.
        // The typed 8, x and 55 give way to the stored 0, 16 and 3.
        EXPECT_FALSE(d.checked(text::kDisplayFlag));
        EXPECT_EQ("0", d.text(text::kLineSpace));
        EXPECT_EQ("16", d.text(text::kTextHeight));
        EXPECT_EQ("3", d.text(text::kDelay));
        d.press(PSBTN_OK);
    }));
    // The mark survived, so cancelling wrote nothing to the record.
    EXPECT_EQ(900, probe.font(qel::FontSlot::Text).lfEscapement);
    EXPECT_EQ("0", dll.get(instance, 0));
    EXPECT_EQ("0", dll.get(instance, 10));
    EXPECT_EQ("3", dll.get(instance, 27));
}

// Unlike the font and file choosers, choosing a colour must not reload the page: the text typed
// before the click has to be there afterwards.
TEST_F(DialogChoosers, ColourChosenOnEachPageKeepsTypedText) {
    struct Case {
        int tab, button, typedField, setting;
    };
    // Each row holds the tab, its colour button, a field to type into and the index of the setting
    // that receives the colour.
    const Case cases[] = {{0, text::kColorButton, text::kDelay, 11},
                          {1, title::kColorButton, title::kTitleText, 19},
                          {2, bg::kColorButton, bg::kPicturePath, 14}};
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        for (const Case& c : cases) {
            ASSERT_TRUE(d.selectTab(c.tab));
            d.setText(c.typedField, "12");
            d.click(c.button);
            answer(d, L"", IDOK, [&](HWND dialog) {
                SetDlgItemTextA(dialog, kColorRed, "10");
                SetDlgItemTextA(dialog, kColorGreen, "20");
                // Blue differs by tab (30, 31, 32), so a colour stored under another page's
                // setting is noticed.
                SetDlgItemTextA(dialog, kColorBlue, std::to_string(30 + c.tab).c_str());
            });
            EXPECT_EQ("12", d.text(c.typedField)) << c.tab;
        }
        d.press(PSBTN_OK);
    }));
    for (const Case& c : cases)
        EXPECT_EQ(std::to_string(RGB(10, 20, 30 + c.tab)), dll.get(instance, c.setting));
}

TEST_F(DialogChoosers, ColourCancelledKeepsTheColour) {
    // 255 is pure red, RGB(255, 0, 0). The red field is changed to 1 before cancelling, so a
    // chooser result taken in spite of the cancel would read differently.
    ASSERT_TRUE(dll.set(instance, 11, "255"));
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        d.click(text::kColorButton);
        answer(d, L"", IDCANCEL, [&](HWND dialog) { SetDlgItemTextA(dialog, kColorRed, "1"); });
        d.press(PSBTN_OK);
    }));
    EXPECT_EQ("255", dll.get(instance, 11));
}

// Cancels once and then chooses on the text page, and chooses on the background page, starting
// from stored paths that differ from the new file.
TEST_F(DialogChoosers, FileChosenOnEachFlavourAndCancelKeepsThePath) {
    // A text file for the picture flavour too: "AllFile *.*" lets any existing file in.
    const std::string file = makeFile("qel-dialog-choice.txt");
    ASSERT_TRUE(dll.set(instance, 1, "C:\\old\\story.txt"));
    ASSERT_TRUE(dll.set(instance, 15, "C:\\old\\sky.bmp"));
    auto typeName = [&](HWND dialog) {
        // The name field may be a combo box or a plain edit control, depending on the dialog's
        // style, so the second id is tried when the first is absent.
        HWND name = GetDlgItem(dialog, kFileNameCombo);
        if (!name) name = GetDlgItem(dialog, kFileNameEdit);
        ASSERT_NE(nullptr, name);
        SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
    };
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        d.setCheck(text::kDisplayFlag, false);  // not saved: the reload shows the stored 1
        d.click(text::kFileButton);
        answer(d, L"Get Text File", IDCANCEL);
        // Cancelling keeps the old path but still reloads the page, which is why the unsaved
        // untick is gone on the next line.
        EXPECT_EQ("C:\\old\\story.txt", d.text(text::kFilePath));
        EXPECT_TRUE(d.checked(text::kDisplayFlag));
        d.click(text::kFileButton);
        answer(d, L"Get Text File", IDOK, typeName);
        // The chooser can disappear before the page has put the new path into its field, so the
        // field is polled instead of read once.
        EXPECT_TRUE(waitFor([&] { return d.text(text::kFilePath) == file; }));
        ASSERT_TRUE(d.selectTab(2));
        d.click(bg::kFileButton);
        answer(d, L"Get Bmp File", IDOK, typeName);
        EXPECT_TRUE(waitFor([&] { return d.text(bg::kPicturePath) == file; }));
        d.press(PSBTN_OK);
    }));
    // Read after the sheet has closed, these show that both paths were stored and not merely
    // displayed.
    EXPECT_EQ(file, dll.get(instance, 1));
    EXPECT_EQ(file, dll.get(instance, 15));
}

}  // namespace
