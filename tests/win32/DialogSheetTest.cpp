// The options sheet through the export, driven through its real controls from a second
// thread: copy-in, copy-back after OK only, refusals, the lists and the radio group.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog/ControlIds.h"
#include "tests/win32/DialogHarness.h"

namespace {

using namespace qel::test;
namespace text = qel::dialog::text;
namespace title = qel::dialog::title;
namespace bg = qel::dialog::background;

// Works the options sheet in scripted sessions and checks what it shows and what it saves. A test
// puts settings into the fixture's instance as text, addressed by index, and passes runSheet a
// script that reads or edits the controls and presses a button. Where saving matters, the settings
// are read back after runSheet returns. That call yields 1 after OK and Cancel alike, so only the
// settings tell the two apart. A script selects a tab before it uses the controls of that page.
struct Setting {
    int index;
    const char* value;
};

// A value for each of the 28 settings that differs from its default.
const std::vector<Setting> kDistinctSettings = {
    {0, "1"},          {1, "C:\\texts\\story.txt"}, {2, "1"},        {3, "2"},
    {4, "Courier New"}, {5, "1"},                   {6, "1"},        {7, "7"},
    {8, "1"},          {9, "20"},                   {10, "4"},       {11, "255"},
    {12, "12345"},     {13, "1"},                   {14, "65280"},   {15, "C:\\pics\\sky.bmp"},
    {16, "1"},         {17, "0"},                   {18, "Evening news"}, {19, "16711680"},
    {20, "4210752"},   {21, "40"},                  {22, "24"},      {23, "Times New Roman"},
    {24, "1"},         {25, "1"},                   {26, "4"},       {27, "9"},
};

// GoogleTest builds a new fixture for each test, so no settings carry over between tests. TearDown
// runs before the members are destroyed, so the instance is released while dll still exists.
class DialogSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dll.loaded());
        instance = dll.create();
        ASSERT_NE(nullptr, instance);
    }
    void TearDown() override {
        // TearDown also runs when SetUp has failed, and instance is still null if the library did
        // not load.
        if (instance) dll.destroy(instance);
    }
    // Settings are applied in order, so a second call with a shorter list overrides just the
    // indices it names and leaves the others.
    void setAll(const std::vector<Setting>& settings) {
        for (const Setting& s : settings) ASSERT_TRUE(dll.set(instance, s.index, s.value));
    }
    // Covers the 28 settings the export can read as text. Members of the font records that no
    // setting shows are not in it; a test that cares about them has to go through probeOf.
    std::vector<std::string> snapshot() {
        std::vector<std::string> values;
        for (int i = 0; i < 28; ++i) values.push_back(dll.get(instance, i));
        return values;
    }
    OptionsDll dll;
    QelInstance* instance = nullptr;
};

TEST_F(DialogSheet, OpensOnTheTextPageWithEveryValueCopiedIn) {
    setAll(kDistinctSettings);
    const auto before = snapshot();
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        EXPECT_EQ(0, d.currentTab());
        EXPECT_EQ(L"Text", d.tabCaption(0));
        EXPECT_EQ(L"Title", d.tabCaption(1));
        EXPECT_EQ(L"Background", d.tabCaption(2));
        EXPECT_TRUE(d.checked(text::kDisplayFlag));
        EXPECT_EQ("C:\\texts\\story.txt", d.text(text::kFilePath));
        EXPECT_EQ("Courier New", d.text(text::kFontName));
        EXPECT_EQ("20", d.text(text::kTextHeight));
        EXPECT_EQ("4", d.text(text::kLineSpace));
        EXPECT_EQ("9", d.text(text::kDelay));
        EXPECT_EQ(1, SendMessageA(d.item(text::kTransitionList), CB_GETCURSEL, 0, 0));
        EXPECT_EQ(2, SendMessageA(d.item(text::kLineModeList), CB_GETCURSEL, 0, 0));
        saveScreenshot(d.sheet(), "en-text");

        ASSERT_TRUE(d.selectTab(1));
        EXPECT_TRUE(d.checked(title::kDisplayFlag));
        // Setting 17 is "0" in the list while the two display flags, 0 and 16, are "1", so this
        // box has to differ from the other two.
        EXPECT_FALSE(d.checked(title::kAutoCenter));
        EXPECT_EQ("Evening news", d.text(title::kTitleText));
        EXPECT_EQ("Times New Roman", d.text(title::kFontName));
        EXPECT_EQ("40", d.text(title::kTitleHeight));
        EXPECT_EQ("24", d.text(title::kFontHeight));
        saveScreenshot(d.sheet(), "en-title");

        ASSERT_TRUE(d.selectTab(2));
        // Setting 13 picks the radio button: "1" is the picture and "0" the colour.
        EXPECT_FALSE(d.checked(bg::kColorRadio));
        EXPECT_TRUE(d.checked(bg::kPictureRadio));
        EXPECT_EQ("C:\\pics\\sky.bmp", d.text(bg::kPicturePath));
        saveScreenshot(d.sheet(), "en-background");
        d.press(PSBTN_CANCEL);
    }));
    EXPECT_EQ(before, snapshot());
}

TEST_F(DialogSheet, OkCopiesBackWhatWasEditedOnEveryPage) {
    setAll(kDistinctSettings);
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        d.setCheck(text::kDisplayFlag, false);
        d.setText(text::kTextHeight, "33");
        // Blanks around a number are accepted and dropped: setting 10 must come back as "42".
        d.setText(text::kLineSpace, " 42 ");
        d.setText(text::kDelay, "150");  // beyond the up-down's 99: still taken
        d.selectListEntry(text::kTransitionList, 2);
        d.selectListEntry(text::kLineModeList, 0);
        ASSERT_TRUE(d.selectTab(1));
        d.setCheck(title::kDisplayFlag, false);
        d.setCheck(title::kAutoCenter, true);
        d.setText(title::kTitleText, "Morning");
        d.setText(title::kTitleHeight, "-7");
        // One more than the largest 32-bit signed integer. The field is not refused; the value is
        // held at 2147483647.
        d.setText(title::kFontHeight, "2147483648");
        ASSERT_TRUE(d.selectTab(2));
        // Both buttons are set explicitly so that exactly one is ticked when OK reads them.
        // Setting 13 then goes from "1" to "0".
        d.setCheck(bg::kPictureRadio, false);
        d.setCheck(bg::kColorRadio, true);
        d.press(PSBTN_OK);
    }));
    // Starts from everything that was set and overlays the edits by index, for example "-7" over
    // "40" for setting 21. The 16 settings without an edit must come back as they went in.
    auto expected = kDistinctSettings;
    const std::vector<Setting> changed = {{0, "0"},   {9, "33"},       {10, "42"}, {27, "150"},
                                          {2, "2"},   {3, "0"},        {16, "0"},  {17, "1"},
                                          {18, "Morning"}, {21, "-7"}, {22, "2147483647"},
                                          {13, "0"}};
    for (const Setting& c : changed)
        for (Setting& e : expected)
            if (e.index == c.index) e.value = c.value;
    // One side is a std::string, so the texts are compared and not the pointers.
    for (const Setting& e : expected) EXPECT_EQ(e.value, dll.get(instance, e.index)) << e.index;
}

TEST_F(DialogSheet, CancelAndCloseBoxLeaveTheInstanceEvenAfterApply) {
    setAll(kDistinctSettings);
    // One snapshot serves both rounds: the first must leave the instance as it was, so the second
    // starts from the same values.
    const auto before = snapshot();
    for (bool closeBox : {false, true}) {
        EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
            d.setText(text::kDelay, "77");
            // Editing the delay does not mark the sheet changed, so Apply is still disabled and a
            // list entry has to be picked to enable it.
            EXPECT_FALSE(d.applyEnabled());
            d.selectListEntry(text::kTransitionList, 0);  // marks the sheet changed
            EXPECT_TRUE(waitFor([&] { return d.applyEnabled(); }));
            ASSERT_TRUE(d.selectTab(1));
            d.setText(title::kTitleText, "Applied only");
            d.press(PSBTN_APPLYNOW);
            // Apply is posted, so the button going disabled is the sign that it has been handled.
            // Closing the sheet earlier would not test the state after an Apply.
            EXPECT_TRUE(waitFor([&] { return !d.applyEnabled(); }));
            if (closeBox)
                PostMessageA(d.sheet(), WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                d.press(PSBTN_CANCEL);
        }));
        // The delay "77" and the new title were in the sheet when Apply was accepted, yet neither
        // may reach the instance without OK.
        EXPECT_EQ(before, snapshot()) << "close box " << closeBox;
    }
}

TEST_F(DialogSheet, UnopenedPagesAndUnshownValuesPassThrough) {
    setAll(kDistinctSettings);
    ASSERT_TRUE(dll.set(instance, 13, "5"));   // BgMode no radio button stands for
    ASSERT_TRUE(dll.set(instance, 16, "5"));   // DispTitleFlag no box shows
    // The settings do not show lfEscapement and lfCharSet, so they are planted in the font records
    // directly. Each record is read whole, changed in one member and stored again, which leaves
    // its other members alone.
    qel::InstanceProbe& probe = probeOf(instance);
    qel::FontRecord title = probe.font(qel::FontSlot::Title),
                    text = probe.font(qel::FontSlot::Text);
    title.lfEscapement = 900;
    text.lfCharSet = 128;
    probe.setFont(qel::FontSlot::Title, title);
    probe.setFont(qel::FontSlot::Text, text);
    const auto before = snapshot();
    // OK comes at once, so the title and background pages are never opened. Their odd values must
    // survive: settings 13 and 16 stay "5", where opening the pages would turn them into "-1" and
    // "0".
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) { d.press(PSBTN_OK); }));
    EXPECT_EQ(before, snapshot());
    EXPECT_EQ(900, probe.font(qel::FontSlot::Title).lfEscapement);
    EXPECT_EQ(128, probe.font(qel::FontSlot::Text).lfCharSet);
}

TEST_F(DialogSheet, OpenedPagesNormaliseFlagsModesAndListIndices) {
    setAll(kDistinctSettings);
    // The English lists have 3 transitions and 5 line modes, so neither 6 nor -2 has an entry. The
    // value 5 is neither 0 nor 1 for the flags and the background mode.
    const std::vector<Setting> odd = {{0, "5"}, {2, "6"}, {3, "-2"}, {13, "5"}, {16, "5"}};
    setAll(odd);
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        EXPECT_FALSE(d.checked(text::kDisplayFlag));
        EXPECT_EQ(CB_ERR, SendMessageA(d.item(text::kTransitionList), CB_GETCURSEL, 0, 0));
        EXPECT_EQ(CB_ERR, SendMessageA(d.item(text::kLineModeList), CB_GETCURSEL, 0, 0));
        EXPECT_EQ("", d.text(text::kTransitionList));
        ASSERT_TRUE(d.selectTab(1));
        EXPECT_FALSE(d.checked(title::kDisplayFlag));
        // Opening this page is what changes setting 13. With "5" neither button is ticked, and OK
        // saves that state as "-1".
        ASSERT_TRUE(d.selectTab(2));
        EXPECT_FALSE(d.checked(bg::kColorRadio));
        EXPECT_FALSE(d.checked(bg::kPictureRadio));
        d.press(PSBTN_OK);
    }));
    // A box has only two states: the flag 5 was shown unticked, so OK writes "0". The lists
    // differ, since a value they cannot show is kept.
    EXPECT_EQ("0", dll.get(instance, 0));
    EXPECT_EQ("6", dll.get(instance, 2));   // no entry shows it: kept
    EXPECT_EQ("-2", dll.get(instance, 3));
    EXPECT_EQ("-1", dll.get(instance, 13));
    EXPECT_EQ("0", dll.get(instance, 16));
}

// A list value without an entry survives OK unless the user picks an entry; a picked entry
// replaces it.
TEST_F(DialogSheet, OkKeepsListValuesWithoutAnEntry) {
    // The first two rows have values outside both lists, the third replaces such values by picks,
    // and the last has values with entries that nobody touches. With 3 transitions and 5 line
    // modes, "2" and "3" are inside the lists while "5" and "7" are not.
    const struct {
        const char* transition;
        const char* lineMode;
        int pickTransition;  // -1: no pick
        int pickLineMode;
        const char* expectedTransition;
        const char* expectedLineMode;
    } cases[] = {
        {"5", "7", -1, -1, "5", "7"},
        {"8", "-3", -1, -1, "8", "-3"},
        {"5", "7", 1, 4, "1", "4"},
        {"2", "3", -1, -1, "2", "3"},
    };
    for (const auto& c : cases) {
        // The cases share one instance, so both settings are written anew before each session.
        ASSERT_TRUE(dll.set(instance, 2, c.transition));
        ASSERT_TRUE(dll.set(instance, 3, c.lineMode));
        EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
            if (c.pickTransition >= 0) d.selectListEntry(text::kTransitionList, c.pickTransition);
            if (c.pickLineMode >= 0) d.selectListEntry(text::kLineModeList, c.pickLineMode);
            d.press(PSBTN_OK);
        }));
        EXPECT_EQ(c.expectedTransition, dll.get(instance, 2)) << c.transition;
        EXPECT_EQ(c.expectedLineMode, dll.get(instance, 3)) << c.lineMode;
    }
}

TEST_F(DialogSheet, AlwaysOpensOnTheTextTab) {
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        // The first session ends with OK on the last tab. The second uses the same instance and
        // must still start on tab 0.
        ASSERT_TRUE(d.selectTab(2));
        d.press(PSBTN_OK);
    }));
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        EXPECT_EQ(0, d.currentTab());
        d.press(PSBTN_CANCEL);
    }));
}

// A refused integer keeps the user on the page: leaving, Apply and OK are all refused with
// the integer prompt, the field gets the focus with its text selected, and nothing of the
// page is saved until it reads.
TEST_F(DialogSheet, RefusedIntegerKeepsTheSheetOpenOnThePage) {
    struct Attempt {
        const char* name;
        int button;  // PSBTN_* or -1 for leaving the tab
    };
    const Attempt attempts[] = {{"leave", -1}, {"apply", PSBTN_APPLYNOW}, {"ok", PSBTN_OK}};
    // Besides empty text and letters, a zero with a sign is refused, while "-7" below is taken.
    for (const char* typed : {"", "+0", "-0", "12a", "abc"}) {
        ASSERT_TRUE(dll.set(instance, 27, "3"));
        EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
            d.setText(text::kDelay, typed);
            for (const Attempt& a : attempts) {
                // Leaving the tab is posted like the buttons. A sent message would not return
                // until the prompt is answered, and this same script has to answer it.
                if (a.button < 0)
                    PostMessageA(d.sheet(), PSM_SETCURSEL, 1, 0);
                else
                    d.press(a.button);
                HWND box = d.waitForOwnedDialog();
                ASSERT_NE(nullptr, box) << typed << " " << a.name;
                EXPECT_EQ(L"请键入一个整数。", messageBoxText(box)) << a.name;
                EXPECT_NE(nullptr, GetDlgItem(box, IDOK));
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                ASSERT_TRUE(d.waitGone(box));
                EXPECT_TRUE(IsWindow(d.sheet()));
                EXPECT_EQ(0, d.currentTab()) << a.name;
                // GetFocus sees only the calling thread's windows. The script runs on another
                // thread than the sheet, so it asks for the state of the sheet's thread; cbSize
                // must be filled in first.
                GUITHREADINFO gui{};
                gui.cbSize = sizeof gui;
                GetGUIThreadInfo(GetWindowThreadProcessId(d.sheet(), nullptr), &gui);
                EXPECT_EQ(d.item(text::kDelay), gui.hwndFocus) << a.name;
                // The start values are the reverse of a valid selection, so a message that wrote
                // nothing fails the check on from, even for the empty text whose end is also 0.
                DWORD from = 1, to = 0;
                SendMessageA(d.item(text::kDelay), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                             reinterpret_cast<LPARAM>(&to));
                EXPECT_EQ(0u, from);
                // The end is the position after the last selected character: "12a" gives 0 to 3.
                EXPECT_EQ(strlen(typed), to);
            }
            // A readable number ends the refusals, so this OK closes the sheet and setting 27
            // takes "-7" in place of "3".
            d.setText(text::kDelay, "-7");
            d.press(PSBTN_OK);
        }));
        EXPECT_EQ("-7", dll.get(instance, 27)) << typed;
    }
}

TEST_F(DialogSheet, TitleFieldTakesAtMost127Characters) {
    const std::string longTitle(200, 't');
    // Typed text stops at the field's limit.
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        ASSERT_TRUE(d.selectTab(1));
        // EM_REPLACESEL inserts at the caret as typing does and is held to the field's limit, so
        // 127 of the 200 characters arrive.
        SendMessageA(d.item(title::kTitleText), EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(longTitle.c_str()));
        EXPECT_EQ(127u, d.text(title::kTitleText).size());
        d.press(PSBTN_OK);
    }));
    EXPECT_EQ(std::string(127, 't'), dll.get(instance, 18));
    // Text put in by other means is cut when it is copied back.
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        ASSERT_TRUE(d.selectTab(1));
        d.setText(title::kTitleText, std::string(200, 'u'));
        d.press(PSBTN_OK);
    }));
    // The second session uses another letter, so the 127 characters left by the first cannot pass
    // for its result.
    EXPECT_EQ(std::string(127, 'u'), dll.get(instance, 18));
}

// Of all the controls only the transition list marks the sheet changed, and no control
// enables or disables another: every item stays enabled whatever the flags and modes say.
// Each action is sent, so the page has handled it when the check runs.
TEST_F(DialogSheet, OnlyTheTransitionListMarksTheSheetChanged) {
    setAll(kDistinctSettings);
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        // CB_SETCURSEL does not notify the parent by itself, so the CBN_SELCHANGE that a user's
        // pick would cause is sent to the page as well.
        auto choose = [&](int id, int index) {
            SendMessageA(d.item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            SendMessageA(d.page(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(d.item(id)));
        };
        auto clickNow = [&](int id) { SendMessageA(d.item(id), BM_CLICK, 0, 0); };
        // Walks the direct children of the page, labels included, and names the control and the
        // step in a failure.
        auto allEnabled = [&](const char* where) {
            for (HWND c = GetWindow(d.page(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                EXPECT_TRUE(IsWindowEnabled(c))
                    << where << ": item " << GetDlgCtrlID(c) << " disabled";
        };
        struct Step {
            int tab;
            std::function<void()> act;
            const char* what;
        };
        const Step steps[] = {
            {0, [&] { clickNow(text::kDisplayFlag); }, "display text box"},
            {0, [&] { choose(text::kLineModeList, 0); }, "line-mode list"},
            {0, [&] { d.setText(text::kDelay, "12"); }, "delay field"},
            {0, [&] { d.setText(text::kTextHeight, "30"); }, "text height field"},
            {1, [&] { clickNow(title::kDisplayFlag); }, "display title box"},
            {1, [&] { clickNow(title::kAutoCenter); }, "auto centre box"},
            {1, [&] { d.setText(title::kTitleText, "typed"); }, "title field"},
            {2, [&] { clickNow(bg::kPictureRadio); }, "picture radio"},
            {2, [&] { clickNow(bg::kColorRadio); }, "colour radio"},
        };
        // The steps add up in one session: Apply has to stay disabled through all nine. The tab is
        // selected before act runs, because act looks up its control on the current page.
        for (const Step& step : steps) {
            ASSERT_TRUE(d.selectTab(step.tab)) << step.what;
            step.act();
            EXPECT_FALSE(d.applyEnabled()) << step.what;
            allEnabled(step.what);
        }
        ASSERT_TRUE(d.selectTab(0));
        // The transition list comes last, since an enabled Apply button would spoil the check
        // after any other step.
        choose(text::kTransitionList, 2);
        EXPECT_TRUE(d.applyEnabled());
        d.press(PSBTN_CANCEL);
    }));
}

TEST_F(DialogSheet, EnglishListsAndUpDowns) {
    EXPECT_EQ(1, runSheet(dll, instance, [&](SheetDriver& d) {
        HWND transitions = d.item(text::kTransitionList);
        ASSERT_EQ(3, comboCount(transitions));
        EXPECT_EQ(L"instant", comboEntry(transitions, 0));
        EXPECT_EQ(L"move up", comboEntry(transitions, 1));
        EXPECT_EQ(L"move left", comboEntry(transitions, 2));
        HWND modes = d.item(text::kLineModeList);
        ASSERT_EQ(5, comboCount(modes));
        // The trailing blank is part of the entry's text.
        EXPECT_EQ(L"cut ", comboEntry(modes, 0));
        EXPECT_EQ(L"auto turn line", comboEntry(modes, 1));
        EXPECT_EQ(L"ignore enter", comboEntry(modes, 2));
        EXPECT_EQ(L"word wrap", comboEntry(modes, 3));
        EXPECT_EQ(L"word wrap, ignore enter", comboEntry(modes, 4));

        struct Spin {
            int spin, buddy, lower, upper;
        };
        // These ranges do not limit what may be typed: another test saves a delay of 150 although
        // the up-down ends at 99.
        const Spin spins[] = {{text::kLineSpaceSpin, text::kLineSpace, 0, 99},
                              {text::kTextHeightSpin, text::kTextHeight, 0, 128},
                              {text::kDelaySpin, text::kDelay, 0, 99}};
        for (const Spin& s : spins) {
            EXPECT_EQ(d.item(s.buddy),
                      reinterpret_cast<HWND>(SendMessageA(d.item(s.spin), UDM_GETBUDDY, 0, 0)));
            // UDM_GETRANGE packs the upper limit into the low word and the lower limit into the
            // high word. Both are signed 16-bit numbers, hence the casts to short.
            const LRESULT range = SendMessageA(d.item(s.spin), UDM_GETRANGE, 0, 0);
            EXPECT_EQ(s.lower, static_cast<short>(HIWORD(range))) << s.spin;
            EXPECT_EQ(s.upper, static_cast<short>(LOWORD(range))) << s.spin;
        }
        ASSERT_TRUE(d.selectTab(1));
        const LRESULT range = SendMessageA(d.item(title::kFontHeightSpin), UDM_GETRANGE, 0, 0);
        EXPECT_EQ(128, static_cast<short>(LOWORD(range)));
        EXPECT_EQ(d.item(title::kFontHeight), reinterpret_cast<HWND>(SendMessageA(
                                                  d.item(title::kFontHeightSpin),
                                                  UDM_GETBUDDY, 0, 0)));
        d.press(PSBTN_CANCEL);
    }));
}

}  // namespace
