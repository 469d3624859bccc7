// The outline, shadow and alignment lines in the layout: what each form sets, how long it
// holds, where aligned lines start, that none of them moves a line up or down or breaks it
// elsewhere, and how many steps MoveLeft takes for a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/LineMode.h"
#include "tests/native/LayoutStage.h"

namespace qel {
namespace {

constexpr ColorValue kRed = 0x000000FF;

Stroke stroke(int32_t pixels, ColorValue color = 0) { return Stroke{pixels, color}; }

TEST(TextEffectsLayout, CommandForms) {
    // What the line behind the control line gets, starting from an outline of 5 in red, a
    // shadow of 6 in red and centred lines (set by the first three lines of the text).
    struct Case {
        const char* line;
        Stroke outline, shadow;
        LineAlign align;
    };
    const Stroke o5 = stroke(5, kRed), h6 = stroke(6, kRed);
    const Case cases[] = {
        {"_o2", stroke(2), h6, LineAlign::Center},
        {"_O2", stroke(2), h6, LineAlign::Center},
        {"_o8", stroke(8), h6, LineAlign::Center},
        {"_o0", stroke(0), h6, LineAlign::Center},
        {"_o3000255000", stroke(3, 0x0000FF00), h6, LineAlign::Center},
        {"_o3000000255 and a word", stroke(3, 0x00FF0000), h6, LineAlign::Center},
        {"_o3300256999", stroke(3, 0x00E7002C), h6, LineAlign::Center},  // parts modulo 256
        {"_o1000000000", stroke(1, 0), h6, LineAlign::Center},
        {"_o4 thick", stroke(4), h6, LineAlign::Center},
        {"_o2 255000000", stroke(2), h6, LineAlign::Center},  // the colour must follow at once
        {"_h1", o5, stroke(1), LineAlign::Center},
        {"_H7255255000", o5, stroke(7, 0x0000FFFF), LineAlign::Center},
        {"_h0", o5, stroke(0), LineAlign::Center},
        {"_a0", o5, h6, LineAlign::Left},
        {"_A2", o5, h6, LineAlign::Right},
        {"_a2 right", o5, h6, LineAlign::Right},
        // Forms that do nothing.
        {"_o12", o5, h6, LineAlign::Center},
        {"_o9", o5, h6, LineAlign::Center},
        {"_o", o5, h6, LineAlign::Center},
        {"_o 2", o5, h6, LineAlign::Center},
        {"_o-1", o5, h6, LineAlign::Center},
        {"_o20002550", o5, h6, LineAlign::Center},  // eight colour digits
        {"_h312345", o5, h6, LineAlign::Center},
        {"_hx", o5, h6, LineAlign::Center},
        {"_h is no command", o5, h6, LineAlign::Center},
        {"_a7", o5, h6, LineAlign::Center},
        {"_a12", o5, h6, LineAlign::Center},
        {"_a", o5, h6, LineAlign::Center},
        {"_alpha", o5, h6, LineAlign::Center},
    };
    for (const Case& c : cases) {
        LayoutStage s;
        s.setHeight(400);
        s.start("_o5255000000\n_h6255000000\n_a1\n" + std::string(c.line) + "\nab\n");
        ASSERT_TRUE(s.page()) << c.line;
        const TextLine& line = s.plugin.cursor.lineTable[0];
        EXPECT_EQ("ab", line.text) << c.line;
        EXPECT_EQ(0, line.y) << c.line;
        EXPECT_EQ(c.outline, line.effects.outline) << c.line;
        EXPECT_EQ(c.shadow, line.effects.shadow) << c.line;
        EXPECT_EQ(c.align, line.effects.align) << c.line;
        EXPECT_EQ(line.effects, s.plugin.cursor.currentEffects) << c.line;
    }
}

TEST(TextEffectsLayout, HoldFromPageToPageAndANewRunStartsWithout) {
    LayoutStage s;
    s.setHeight(32);  // two lines a page
    s.start("a\n_o2\nb\n_h3000000255\nc\n_a2\nd\n_o0\ne\n");
    struct Want {
        const char* text;
        Stroke outline, shadow;
        LineAlign align;
    } const want[] = {
        {"a", {}, {}, LineAlign::Left},
        {"b", stroke(2), {}, LineAlign::Left},
        {"c", stroke(2), stroke(3, 0x00FF0000), LineAlign::Left},
        {"d", stroke(2), stroke(3, 0x00FF0000), LineAlign::Right},
        {"e", {}, stroke(3, 0x00FF0000), LineAlign::Right},
    };
    size_t next = 0;
    while (next < 5 && s.page()) {
        for (int i = 0; i < s.plugin.cursor.lineCount && next < 5; ++i, ++next) {
            const TextLine& line = s.plugin.cursor.lineTable[i];
            ASSERT_EQ(want[next].text, line.text);
            EXPECT_EQ(want[next].outline, line.effects.outline) << line.text;
            EXPECT_EQ(want[next].shadow, line.effects.shadow) << line.text;
            EXPECT_EQ(want[next].align, line.effects.align) << line.text;
        }
    }
    EXPECT_EQ(5u, next);
    ASSERT_TRUE(s.plugin.TExtDataProcess(1));
    EXPECT_EQ(TextEffects{}, s.plugin.cursor.currentEffects);
    ASSERT_TRUE(s.page());
    EXPECT_EQ("a", s.plugin.cursor.lineTable[0].text);
    EXPECT_EQ(TextEffects{}, s.plugin.cursor.lineTable[0].effects);
}

// 80 pixels across, 8 a byte: where each line of the page starts.
TEST(TextEffectsLayout, AlignmentByDrawnWidth) {
    struct Case {
        const char* what;
        int32_t mode;
        std::string text;
        std::vector<int32_t> x;  // of the page's first lines
    } const cases[] = {
        {"left", 0, "_a0\nab\nabcd\n", {0, 0}},
        {"centred", 0, "_a1\nab\nabc\n", {32, 28}},
        {"right", 1, "_a2\nab\nabc\n", {64, 56}},
        {"escapes draw nothing", 0, "_a2\na\\rb\\c255000000c\n", {56}},
        {"a backslash alone vanishes", 0, "_a1\nx\\q\n", {32}},
        {"wider than the display starts at 0", 0, "_a1\nabcdefghijklm\n", {0}},
        {"as wide as the display", 1, "_a2\nabcdefghij\n", {0}},
        {"mode 1 wrapped", 1, "_a2\nabcdefghijkl\n", {0, 64}},
        {"mode 2 runs on", 2, "_a1\nabcdefghij\nklm", {0, 28}},
        // At a word-wrap break the spaces between the lines are not counted, spaces before
        // a line end are.
        {"mode 3 break", 3, "_a2\naaaa bbbb  cc\nd  \n", {8, 64, 56}},
        {"mode 4 break", 4, "_a2\naaaa bbbb  cc\nd", {8, 48}},
        {"mode 3 centred", 3, "_a1\naa bb cc dd\n", {8, 32}},
        {"changed between lines", 0, "_a2\nab\n_a1\nab\n_a0\nab\n", {64, 32, 0}},
    };
    for (const Case& c : cases) {
        LayoutStage s;
        s.settings.setTurnLineMode(c.mode);
        s.start(c.text);
        ASSERT_TRUE(s.page()) << c.what;
        ASSERT_LE(static_cast<int32_t>(c.x.size()), s.plugin.cursor.lineCount) << c.what;
        for (size_t i = 0; i < c.x.size(); ++i)
            EXPECT_EQ(c.x[i], s.plugin.cursor.lineTable[i].x)
                << c.what << ", line " << i << " \"" << s.plugin.cursor.lineTable[i].text << "\"";
    }
}

// The text with the three lines, and the same text with each of them turned into a line
// that is no command (of the same length): the pages must be the same but for the effects
// and the columns the lines start at. Where line feeds are dropped, a control line counts
// only at the start of a line, so there they stand at the start of the text.
std::string joined(const std::vector<std::string>& lines, bool withEffects) {
    std::string text;
    for (std::string line : lines) {
        const bool effect = line.size() > 1 && line[0] == '_' &&
                            (line[1] == 'o' || line[1] == 'h' || line[1] == 'a');
        if (effect && !withEffects) line[1] = 'q';
        text += line + "\n";
    }
    return text;
}

TEST(TextEffectsLayout, LayoutUnchangedInEveryLineMode) {
    const std::vector<std::string> lines = {
        "_o2", "_h2", "_a1", "The first line of prose runs on.",
        "_o8255255255", "Short.", "", "_h1000000000", "_a2",
        "A \\rred\\y word and more words to wrap here", "_s24", "_o0",
        "Big words at the end", "_a0", "_h0",
        "tail tail tail tail tail tail tail tail tail tail"};
    std::vector<std::string> runOn = {"_a2", "_h3255000000", "_a1", "_o2"};
    for (const std::string& line : lines)
        if (line.empty() || line[0] != '_' || line[1] == 's') runOn.push_back(line);
    for (int32_t mode = 0; mode <= 4; ++mode) {
        for (const int32_t transition : {0, 1}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", transition " + std::to_string(transition));
            LayoutStage a, b;
            for (LayoutStage* s : {&a, &b}) {
                s->settings.setTurnLineMode(mode);
                s->settings.setTransitionIn(transition);
                s->setWidth(120);
                s->setHeight(70);
                s->settings.setDispTitleFlag(1);
                s->settings.setTitleHeight(10);
                s->settings.setTextLineSpace(3);
            }
            const std::vector<std::string>& text = dropsLineFeeds(lineModeOf(mode)) ? runOn : lines;
            a.start(joined(text, true));
            b.start(joined(text, false));
            int pages = 0;
            bool sawOffset = false;
            for (;;) {
                const bool pageA = a.page();
                ASSERT_EQ(pageA, b.page()) << "page " << pages;
                if (!pageA) break;
                ASSERT_LT(++pages, 50);
                const PageCursor& ca = a.plugin.cursor;
                const PageCursor& cb = b.plugin.cursor;
                ASSERT_EQ(cb.lineCount, ca.lineCount) << "page " << pages;
                EXPECT_EQ(b.plugin.readPosition, a.plugin.readPosition) << "page " << pages;
                EXPECT_EQ(cb.carryRows, ca.carryRows) << "page " << pages;
                EXPECT_EQ(cb.firstLineExtent, ca.firstLineExtent) << "page " << pages;
                EXPECT_EQ(cb.currentFontSize, ca.currentFontSize);
                for (int i = 0; i < ca.lineCount; ++i) {
                    const TextLine& la = ca.lineTable[i];
                    const TextLine& lb = cb.lineTable[i];
                    EXPECT_EQ(lb.text, la.text) << "page " << pages << " line " << i;
                    EXPECT_EQ(lb.y, la.y) << la.text;
                    EXPECT_EQ(lb.fontSize, la.fontSize) << la.text;
                    EXPECT_EQ(lb.textColor, la.textColor) << la.text;
                    EXPECT_EQ(0, lb.x) << lb.text;
                    EXPECT_EQ(TextEffects{}, lb.effects) << lb.text;
                    sawOffset = sawOffset || la.x > 0;
                }
            }
            EXPECT_GE(pages, 2);
            EXPECT_TRUE(sawOffset) << "no line was aligned";
        }
    }
}

// MoveLeft runs as many steps as the page's lines reach to the right; a page of one line
// as many as that line is wide (its extent, as before).
TEST(TextEffectsLayout, MoveLeftCoversTheWidestLine) {
    struct Case {
        const char* what;
        int32_t mode;
        std::string text;
        int32_t steps;
    } const cases[] = {
        {"one line", 0, "abc", 24},
        {"a wider second line", 0, "ab\nabcdef\nabcd", 48},
        {"a line wider than the display", 0, "ab\nabcdefghijklmnop\n", 128},
        {"escapes count as the extent counts them", 0, "a\nab\\rcd", 48},
        {"mode 1 wrapped", 1, "ab\nabcdefghijkl", 80},
        {"mode 2 full lines", 2, "abcdefghijklmn", 80},
        {"mode 2 one short line", 2, "abc", 80 + 24},
        {"mode 4 short lines", 4, "ab cd", 80 + 40},
        {"right-aligned short lines reach the edge", 1, "_a2\nab\nabc", 80},
        {"centred", 0, "_a1\nab\nabcd", 32 + 24},
        {"centred in mode 2 adds the width", 2, "_a1\nabcd", 80 + 24 + 32},
        {"an empty first line", 0, "\nabcd\nab", 32},
        {"an outline takes no room", 0, "_o8\nabcd\n_h8\nab", 32},
    };
    for (const Case& c : cases) {
        LayoutStage s;
        s.settings.setTurnLineMode(c.mode);
        s.setHeight(48);
        ASSERT_TRUE(s.plugin.AllocateLayers());
        s.start(c.text);
        ASSERT_TRUE(s.page()) << c.what;
        int32_t calls = 1;
        while (!s.plugin.DoTransition(2, 0) && calls < 1000) ++calls;
        EXPECT_EQ(c.steps, calls) << c.what;
    }
}

// A page with nothing to show keeps the steps of the page before, as its extent does.
TEST(TextEffectsLayout, MoveLeftStepsOfAnEmptyPage) {
    LayoutStage s;
    s.setHeight(16);
    s.start("abcde\n\n");
    ASSERT_TRUE(s.page());
    EXPECT_EQ(40, s.plugin.cursor.moveLeftSteps);
    ASSERT_TRUE(s.page());
    EXPECT_EQ("", s.plugin.cursor.lineTable[0].text);
    EXPECT_EQ(40, s.plugin.cursor.moveLeftSteps);
    EXPECT_EQ(40, s.plugin.cursor.firstLineExtent);
}

}  // namespace
}  // namespace qel
