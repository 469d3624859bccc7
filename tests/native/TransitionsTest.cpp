/*
 * Runs the transition effects step by step on a small display and checks which pixel stands where
 * after each call. A Stage fills the page and text layers with values that tell their origin,
 * DoTransition moves the text layer towards the page, and tables of probes name the expected
 * source of single positions. The tests share one protocol: a call with finish 0 makes step n and
 * raises transitionStep, the call that completes the effect returns true and sets the counter back
 * to 0, and a call with finish 1 closes the effect early. The counter belongs to the playback and
 * not to an effect, so the order of calls matters, also across a change of effect. The last tests
 * cover what has no step to make: numbers outside the table, absent layers and a step that throws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Playback.h"
#include "tests/native/FakeServices.h"
#include "tests/native/LogCapture.h"
#include "transitions/Effects.h"

namespace qel {
namespace {

// Every position of the page and of the previously shown text has its own value, so that a
// probe tells where a pixel came from.
Pixel pagePixel(int32_t r, int32_t c) { return 1000000u + static_cast<Pixel>(r) * 1000u + c; }
// Row 3, column 7 is 2003007 here and 1003007 in the page, so the number in a failure message can
// be read as a layer and a position.
Pixel oldPixel(int32_t r, int32_t c) { return 2000000u + static_cast<Pixel>(r) * 1000u + c; }

// Zero stands for a pixel that comes from neither layer: the transparent value 0 that shifting
// brings in.
enum class From { Page, Old, Zero };

// One expectation: what the shown text holds at row and column after the steps. For Zero the
// source position is ignored, and the tables write 0, 0 there.
struct Probe {
    int32_t row, column;
    From from;
    int32_t fromRow, fromColumn;  // the source position (Page, Old)
};

Pixel expected(const Probe& p) {
    switch (p.from) {
        case From::Page: return pagePixel(p.fromRow, p.fromColumn);
        case From::Old: return oldPixel(p.fromRow, p.fromColumn);
        case From::Zero: break;
    }
    return 0;
}

// A small playback with its layers: the page layer holds the new page, the text layer the
// old one.
class Stage {
public:
    // The order matters: the geometry sets the size of the layers, and only allocated layers can
    // be filled. Both layers are filled completely, so a pixel of value 0 seen later was put there
    // by an effect.
    Stage(int32_t width, int32_t height) {
        p.SetGeometry(width, height);
        EXPECT_TRUE(p.AllocateLayers());
        for (int32_t r = 0; r < height; ++r)
            for (int32_t c = 0; c < width; ++c) {
                layers.page()[index(r, c)] = pagePixel(r, c);
                layers.text()[index(r, c)] = oldPixel(r, c);
            }
    }

    // The place in the array for a freshly allocated layer, used for filling. Reading the shown
    // text goes through text() instead.
    size_t index(int32_t r, int32_t c) const {
        return static_cast<size_t>(r) * static_cast<size_t>(p.displayWidth()) + c;
    }
    // The shown text, as composition reads it.
    Pixel text(int32_t r, int32_t c) const {
        // The lookup takes the ring into account, so a probe means a place on the display and not
        // a place in memory, also after an effect has scrolled the text.
        return ringPixel(layers.ring(), layers.text(), p.displayWidth(), p.displayHeight(), r, c);
    }
    // Copies the display row by row as it is shown. Two copies are therefore equal when the
    // pictures are, wherever the ring stands.
    std::vector<Pixel> textCopy() const {
        std::vector<Pixel> shown;
        for (int32_t r = 0; r < p.displayHeight(); ++r)
            for (int32_t c = 0; c < p.displayWidth(); ++c) shown.push_back(text(r, c));
        return shown;
    }
    bool textIsPage() const {
        for (int32_t r = 0; r < p.displayHeight(); ++r)
            for (int32_t c = 0; c < p.displayWidth(); ++c)
                if (text(r, c) != pagePixel(r, c)) return false;
        return true;
    }
    void title(int32_t flag, int32_t height) {
        settings.setDispTitleFlag(flag);
        settings.setTitleHeight(height);
    }

    // The playback is built from the other three, so it has to stay the last member: members are
    // constructed in the order of their declaration and destroyed in reverse.
    FakeServices fake;
    Settings settings;
    Layers layers;
    Playback p{settings, layers, fake};
};

// The tables fill this by position: width, height, title flag, title height, extent. Empty braces
// give 20 x 18 without a title, a size that leaves a partial slat for both blinds, since neither
// number is a multiple of 16.
struct Geometry {
    int32_t width = 20, height = 18;
    int32_t titleFlag = 0, titleHeight = 32;
    int32_t extent = 0;  // moveLeftSteps
};

// Has to run before the first step, as the effects take the title and the number of left moves
// from here. The width and height are not applied; they went to the Stage's constructor.
void apply(Stage& s, const Geometry& setup) {
    s.title(setup.titleFlag, setup.titleHeight);
    s.p.cursor.moveLeftSteps = setup.extent;
}

// The row tells when an effect ends and whether the text then equals the page. The two are
// separate: some settings of MoveUp and MoveLeft end with the page not in place.
struct CountCase {
    const char* what;
    int32_t effect;
    Geometry setup;
    int32_t calls;         // calls up to and including the one that reports done
    bool endsAsPage;       // textLayer equals the page afterwards
};

TEST(Transitions, StepCountsDoneAndCounter) {
    // MoveUp needs one step for each row below the title: 18 - 5 = 13, or 400 - 32 = 368. A title
    // that leaves no row, or an extent of 0 or less, is done on the first call. MoveLeft follows
    // its extent and not the width, so 3 stops with three columns moved in and 25 runs five
    // columns past the page. The blinds take 16 steps at every size, the height or width of one
    // slat.
    const CountCase cases[] = {
        {"Instant", 0, {}, 1, true},
        {"MoveUp without title", 1, {20, 18, 0, 5, 0}, 18, true},
        {"MoveUp title off ignores TitleHeight", 1, {20, 18, 0, 32, 0}, 18, true},
        {"MoveUp with a 5-row title", 1, {20, 18, 1, 5, 0}, 13, true},
        {"MoveUp 400x400 title 32", 1, {400, 400, 1, 32, 0}, 368, true},
        {"MoveUp negative title counts as none", 1, {20, 18, 1, -3, 0}, 18, true},
        {"MoveUp title as tall as the display", 1, {20, 18, 1, 18, 0}, 1, false},
        {"MoveLeft L = W", 2, {20, 18, 0, 32, 20}, 20, true},
        {"MoveLeft L = 3", 2, {20, 18, 0, 32, 3}, 3, false},
        {"MoveLeft L = 1", 2, {20, 18, 0, 32, 1}, 1, false},
        {"MoveLeft L = 0", 2, {20, 18, 0, 32, 0}, 1, false},
        {"MoveLeft L negative", 2, {20, 18, 0, 32, -7}, 1, false},
        {"MoveLeft L > W", 2, {20, 18, 0, 32, 25}, 25, false},
        {"WipeBottomToTop", 3, {}, 18, true},
        {"WipeTopToBottom", 4, {}, 18, true},
        {"WipeRightToLeft", 5, {}, 20, true},
        {"WipeLeftToRight", 6, {}, 20, true},
        {"WipeLeftToRight 400x400", 6, {400, 400, 0, 32, 0}, 400, true},
        {"HorizontalBlinds H = 18", 7, {}, 16, true},
        {"HorizontalBlinds H = 32", 7, {20, 32, 0, 32, 0}, 16, true},
        {"VerticalBlinds W = 20", 8, {}, 16, true},
        {"VerticalBlinds 400x400", 8, {400, 400, 0, 32, 0}, 16, true},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s(c.setup.width, c.setup.height);
        apply(s, c.setup);
        // All calls but the last must return false and raise the counter by one. With calls = 1
        // the loop does not run and the first call has to report done.
        for (int32_t n = 0; n < c.calls - 1; ++n) {
            ASSERT_FALSE(s.p.DoTransition(c.effect, 0)) << "call with n = " << n;
            ASSERT_EQ(n + 1, s.p.transitionStep);
        }
        EXPECT_TRUE(s.p.DoTransition(c.effect, 0));
        EXPECT_EQ(0, s.p.transitionStep);
        EXPECT_EQ(c.endsAsPage, s.textIsPage());
    }
}

// The probes look at the text after a given number of steps, which may lie in the middle of the
// effect or at its end.
struct GoldenRow {
    const char* what;
    int32_t effect;
    Geometry setup;
    int32_t calls;  // steps made with finish 0 before probing
    std::vector<Probe> probes;
};

TEST(Transitions, GoldenProbes) {
    // Some rows traced: with H = 18 the slats are counted from the bottom, rows 17 to 2 and then 1
    // to 0, so step 0 opens rows 17 and 1. MoveUp with a title of 5 copies rows 0 to 4 at once,
    // moves old row 6 to row 5 and brings page row 5 in at the bottom. MoveLeft with an extent of
    // 25 on 20 columns ends with page column 5 at column 0 and the last five columns transparent.
    const GoldenRow rows[] = {
        {"Instant", 0, {}, 1, {{0, 0, From::Page, 0, 0}, {17, 19, From::Page, 17, 19}}},
        {"WipeTopToBottom first row", 4, {}, 1,
         {{0, 5, From::Page, 0, 5}, {1, 5, From::Old, 1, 5}, {17, 0, From::Old, 17, 0}}},
        {"WipeTopToBottom three rows", 4, {}, 3,
         {{2, 19, From::Page, 2, 19}, {3, 0, From::Old, 3, 0}}},
        {"WipeBottomToTop first row", 3, {}, 1,
         {{17, 3, From::Page, 17, 3}, {16, 3, From::Old, 16, 3}, {0, 3, From::Old, 0, 3}}},
        {"WipeBottomToTop two rows", 3, {}, 2,
         {{16, 0, From::Page, 16, 0}, {15, 0, From::Old, 15, 0}}},
        {"WipeRightToLeft two columns", 5, {}, 2,
         {{4, 19, From::Page, 4, 19}, {17, 18, From::Page, 17, 18}, {4, 17, From::Old, 4, 17},
          {0, 0, From::Old, 0, 0}}},
        {"WipeLeftToRight two columns", 6, {}, 2,
         {{0, 0, From::Page, 0, 0}, {17, 1, From::Page, 17, 1}, {4, 2, From::Old, 4, 2},
          {4, 19, From::Old, 4, 19}}},
        {"HorizontalBlinds H = 18, step 0 opens the top slat's bottom row too", 7, {}, 1,
         {{17, 6, From::Page, 17, 6}, {16, 6, From::Old, 16, 6}, {1, 6, From::Page, 1, 6},
          {0, 6, From::Old, 0, 6}, {2, 6, From::Old, 2, 6}}},
        {"HorizontalBlinds H = 18, all steps", 7, {}, 16,
         {{2, 6, From::Page, 2, 6}, {1, 6, From::Page, 1, 6}, {0, 6, From::Page, 0, 6}}},
        {"HorizontalBlinds H = 40, step 1", 7, {20, 40, 0, 32, 0}, 2,
         {{39, 0, From::Page, 39, 0}, {38, 0, From::Page, 38, 0}, {23, 1, From::Page, 23, 1},
          {22, 1, From::Page, 22, 1}, {37, 0, From::Old, 37, 0}, {21, 0, From::Old, 21, 0},
          {7, 0, From::Page, 7, 0}, {6, 0, From::Page, 6, 0}, {5, 0, From::Old, 5, 0}}},
        {"HorizontalBlinds H = 410, the 10-row top slat is open after 10 steps", 7,
         {20, 410, 0, 32, 0}, 10,
         {{9, 4, From::Page, 9, 4}, {0, 4, From::Page, 0, 4}, {10, 4, From::Old, 10, 4},
          {400, 4, From::Page, 400, 4}, {394, 4, From::Old, 394, 4}}},
        {"VerticalBlinds W = 20, step 0 opens the right slat's left column too", 8, {}, 1,
         {{0, 0, From::Page, 0, 0}, {17, 0, From::Page, 17, 0}, {5, 1, From::Old, 5, 1},
          {5, 16, From::Page, 5, 16}, {5, 17, From::Old, 5, 17}}},
        {"VerticalBlinds W = 20, all steps", 8, {}, 16,
         {{5, 15, From::Page, 5, 15}, {5, 16, From::Page, 5, 16}, {5, 19, From::Page, 5, 19}}},
        {"VerticalBlinds W = 40, step 0", 8, {40, 18, 0, 32, 0}, 1,
         {{3, 0, From::Page, 3, 0}, {3, 16, From::Page, 3, 16}, {3, 32, From::Page, 3, 32},
          {3, 17, From::Old, 3, 17}, {3, 33, From::Old, 3, 33}}},
        {"MoveUp first step", 1, {}, 1,
         {{17, 2, From::Page, 0, 2}, {16, 2, From::Old, 17, 2}, {0, 2, From::Old, 1, 2}}},
        {"MoveUp three steps", 1, {}, 3,
         {{15, 0, From::Page, 0, 0}, {17, 0, From::Page, 2, 0}, {14, 0, From::Old, 17, 0},
          {0, 0, From::Old, 3, 0}}},
        {"MoveUp title band from the first step", 1, {20, 18, 1, 5, 0}, 1,
         {{0, 1, From::Page, 0, 1}, {4, 19, From::Page, 4, 19}, {5, 1, From::Old, 6, 1},
          {16, 1, From::Old, 17, 1}, {17, 1, From::Page, 5, 1}}},
        {"MoveUp title band, all steps", 1, {20, 18, 1, 5, 0}, 13,
         {{5, 1, From::Page, 5, 1}, {17, 1, From::Page, 17, 1}}},
        {"MoveUp negative title scrolls from row 0", 1, {20, 18, 1, -3, 0}, 1,
         {{0, 2, From::Old, 1, 2}, {17, 2, From::Page, 0, 2}}},
        {"MoveLeft first step", 2, {20, 18, 0, 32, 3}, 1,
         {{0, 19, From::Page, 0, 0}, {17, 19, From::Page, 17, 0}, {0, 0, From::Old, 0, 1},
          {9, 18, From::Old, 9, 19}}},
        {"MoveLeft moves the title band too", 2, {20, 18, 1, 5, 3}, 3,
         {{0, 17, From::Page, 0, 0}, {2, 19, From::Page, 2, 2}, {2, 16, From::Old, 2, 19}}},
        {"MoveLeft L > W runs on with transparent columns", 2, {20, 18, 0, 32, 25}, 25,
         {{3, 0, From::Page, 3, 5}, {3, 14, From::Page, 3, 19}, {3, 15, From::Zero, 0, 0},
          {17, 19, From::Zero, 0, 0}}},
        {"MoveLeft L > W, page in place after W steps", 2, {20, 18, 0, 32, 25}, 20,
         {{3, 0, From::Page, 3, 0}, {3, 19, From::Page, 3, 19}}},
    };
    for (const GoldenRow& row : rows) {
        SCOPED_TRACE(row.what);
        Stage s(row.setup.width, row.setup.height);
        apply(s, row.setup);
        // The result is not looked at, because some rows stop before the end. The number of calls
        // must not exceed the effect's steps, or the counter would start again at 0.
        for (int32_t i = 0; i < row.calls; ++i) s.p.DoTransition(row.effect, 0);
        for (const Probe& probe : row.probes)
            EXPECT_EQ(expected(probe), s.text(probe.row, probe.column))
                << "at row " << probe.row << ", column " << probe.column;
    }
}

// Both blinds at sizes with and without a partial slat: after step n a row (column) shows
// the page exactly when it lies at most n rows above its slat's bottom row (n columns right
// of its slat's left column), the partial slat at the top (right) counted from its own
// bottom (left); after the 16 steps the text is the frame Instant leaves.
TEST(Transitions, BlindsOpenEverySlatAtAnySize) {
    struct Size {
        int32_t width, height;
    };
    // The sizes mix whole slats (400 = 25 * 16, 32 x 48, 16 x 16), partial ones (141 leaves 13
    // rows, 331 leaves 11 columns) and a display smaller than one slat (7 x 5).
    const Size sizes[] = {{1920, 1080}, {20, 141}, {331, 18}, {400, 400}, {32, 48},
                          {16, 16},     {7, 5},    {17, 33}};
    for (const Size& size : sizes) {
        // Effect 0 on a stage of the same size gives the frame that both blinds must end with.
        Stage instant(size.width, size.height);
        ASSERT_TRUE(instant.p.DoTransition(0, 0));
        const std::vector<Pixel> held = instant.textCopy();
        for (int32_t effect : {7, 8}) {
            SCOPED_TRACE(std::string(kEffects[effect].name) + " " + std::to_string(size.width) +
                         "x" + std::to_string(size.height));
            Stage s(size.width, size.height);
            // Step n opens the row (column) whose offset within its slat is n.
            auto offset = [&](int32_t r, int32_t c) {
                // Rows are counted from the bottom, columns from the left. With a height of 18,
                // row 1 gives (18 - 1 - 1) % 16 = 0 and opens in the first step, row 0 gives 1 and
                // opens in the second.
                return effect == 7 ? (size.height - 1 - r) % 16 : c % 16;
            };
            // A slat opens in whole rows or columns, so after each step three columns are checked
            // over all rows and three rows over all columns. The complete frame is compared once,
            // after the last step.
            const int32_t probeColumns[] = {0, size.width / 2, size.width - 1};
            const int32_t probeRows[] = {0, size.height / 2, size.height - 1};
            int wrong = 0;  // the first few are enough to tell
            for (int32_t n = 0; n < 16; ++n) {
                // Only the sixteenth call, n = 15, may report done, even where the display is
                // smaller than a slat.
                ASSERT_EQ(n == 15, s.p.DoTransition(effect, 0)) << "step " << n;
                auto check = [&](int32_t r, int32_t c) {
                    const Pixel want = offset(r, c) <= n ? pagePixel(r, c) : oldPixel(r, c);
                    // The count goes up only on a mismatch, and after three reports further ones
                    // are counted silently.
                    if (s.text(r, c) != want && wrong++ < 3)
                        ADD_FAILURE() << "after step " << n << " at row " << r << ", column " << c;
                };
                for (int32_t r = 0; r < size.height; ++r)
                    for (int32_t c : probeColumns) check(r, c);
                for (int32_t r : probeRows)
                    for (int32_t c = 0; c < size.width; ++c) check(r, c);
            }
            EXPECT_TRUE(s.textCopy() == held) << "the held frame differs from Instant's";
        }
    }
}

// The closing call is made after stepsBefore ordinary steps, so it meets the counter at that
// value.
struct ClosingRow {
    const char* what;
    int32_t effect;
    Geometry setup;
    int32_t stepsBefore;  // calls with finish 0 before the closing call
    std::vector<Probe> probes;
};

TEST(Transitions, ClosingCallOfEveryEffect) {
    // The closing call still makes the step it meets: a wipe at n = 4 copies row 4 and leaves row
    // 5. The two moves only shift, and the page line that would enter is not copied: MoveUp leaves
    // old row 17 in both rows 16 and 17, and MoveLeft brings in a transparent column. In the last
    // row 22 steps and the closing shift make 23, so column 0 shows page column 23 - 20 = 3.
    const ClosingRow rows[] = {
        {"WipeTopToBottom at n = 0 copies row 0", 4, {}, 0,
         {{0, 1, From::Page, 0, 1}, {0, 19, From::Page, 0, 19}, {1, 1, From::Old, 1, 1}}},
        {"WipeTopToBottom at n = 4", 4, {}, 4,
         {{4, 1, From::Page, 4, 1}, {5, 1, From::Old, 5, 1}, {0, 1, From::Page, 0, 1}}},
        {"WipeBottomToTop", 3, {}, 0,
         {{17, 1, From::Page, 17, 1}, {0, 1, From::Old, 0, 1}, {16, 1, From::Old, 16, 1}}},
        {"WipeRightToLeft", 5, {}, 0,
         {{5, 19, From::Page, 5, 19}, {5, 18, From::Old, 5, 18}, {0, 1, From::Old, 0, 1}}},
        {"WipeLeftToRight at n = 2", 6, {}, 2,
         {{3, 2, From::Page, 3, 2}, {3, 0, From::Page, 3, 0}, {3, 3, From::Old, 3, 3}}},
        {"HorizontalBlinds", 7, {}, 0,
         {{17, 1, From::Page, 17, 1}, {16, 1, From::Old, 16, 1}}},
        {"VerticalBlinds", 8, {}, 0,
         {{3, 0, From::Page, 3, 0}, {0, 1, From::Old, 0, 1}}},
        {"MoveUp shifts but keeps the bottom row", 1, {}, 0,
         {{16, 1, From::Old, 17, 1}, {17, 1, From::Old, 17, 1}, {0, 1, From::Old, 1, 1}}},
        {"MoveUp with title band", 1, {20, 18, 1, 5, 0}, 0,
         {{0, 1, From::Page, 0, 1}, {4, 1, From::Page, 4, 1}, {5, 1, From::Old, 6, 1},
          {17, 1, From::Old, 17, 1}}},
        {"MoveLeft shifts in a transparent column", 2, {20, 18, 0, 32, 3}, 0,
         {{1, 0, From::Old, 1, 1}, {1, 18, From::Old, 1, 19}, {1, 19, From::Zero, 0, 0},
          {0, 1, From::Old, 0, 2}}},
        {"MoveLeft past its steps still shifts", 2, {20, 18, 0, 32, 25}, 22,
         {{1, 19, From::Zero, 0, 0}, {1, 0, From::Page, 1, 3}}},
    };
    for (const ClosingRow& row : rows) {
        SCOPED_TRACE(row.what);
        Stage s(row.setup.width, row.setup.height);
        apply(s, row.setup);
        // No step before the closing call may report done, as that would set the counter back and
        // the closing call would meet n = 0.
        for (int32_t i = 0; i < row.stepsBefore; ++i) ASSERT_FALSE(s.p.DoTransition(row.effect, 0));
        EXPECT_TRUE(s.p.DoTransition(row.effect, 1));
        EXPECT_EQ(0, s.p.transitionStep);
        // The closing call leaves the top left pixel transparent in each of these rows. The probes
        // therefore keep away from position 0, 0, and a new one has to do the same.
        EXPECT_EQ(0u, s.text(0, 0));
        for (const Probe& probe : row.probes)
            EXPECT_EQ(expected(probe), s.text(probe.row, probe.column))
                << "at row " << probe.row << ", column " << probe.column;
    }
}

TEST(Transitions, ClosingCallPastTheStepsTouchesNothing) {
    struct Case {
        int32_t effect;
        int32_t step;
        Geometry setup;
    };
    // Each step is the first one past the effect's last: 18 rows, 18 - 5 = 13 below a title, 20
    // columns, 16 slat lines. MoveLeft is not listed, because its closing call shifts even beyond
    // its steps.
    const Case cases[] = {
        {1, 18, {}},
        {1, 13, {20, 18, 1, 5, 0}},
        {3, 18, {}},
        {4, 18, {}},
        {5, 20, {}},
        {6, 20, {}},
        {7, 16, {}},
        {8, 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kEffects[c.effect].name);
        Stage s(c.setup.width, c.setup.height);
        apply(s, c.setup);
        const std::vector<Pixel> before = s.textCopy();
        // The counter is set directly, since ordinary calls would turn it back to 0 on reaching
        // this value.
        s.p.transitionStep = c.step;
        EXPECT_TRUE(s.p.DoTransition(c.effect, 1));
        EXPECT_EQ(0, s.p.transitionStep);
        // The comparison includes the top left pixel: past the steps the closing call does not
        // clear it either.
        EXPECT_EQ(before, s.textCopy());
    }
}

TEST(Transitions, EffectNumbersOutsideTheTableTouchNothing) {
    // 9 is the first number after the table; the extreme values show that any int32_t may be
    // passed without an index outside it.
    for (int32_t effect : {9, 12, -1, std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max()}) {
        for (int32_t finish : {0, 1}) {
            SCOPED_TRACE("effect " + std::to_string(effect) + " finish " + std::to_string(finish));
            Stage s(20, 18);
            const std::vector<Pixel> before = s.textCopy();
            // A counter other than 0 shows that the first call resets it; the two further calls
            // show that nothing starts up again from 0.
            s.p.transitionStep = 5;
            for (int call = 0; call < 3; ++call) {
                EXPECT_TRUE(s.p.DoTransition(effect, finish));
                EXPECT_EQ(0, s.p.transitionStep);
            }
            EXPECT_EQ(before, s.textCopy());
        }
    }
}

TEST(Transitions, ChangeOfEffectContinuesTheCount) {
    // Within the new effect's steps: the blinds go on at n = 5.
    {
        Stage s(20, 18);
        // Five steps of the wipe put page rows 0 to 4 in place and leave the counter at 5, where
        // the blinds go on.
        for (int i = 0; i < 5; ++i) ASSERT_FALSE(s.p.DoTransition(4, 0));
        EXPECT_FALSE(s.p.DoTransition(7, 0));
        EXPECT_EQ(6, s.p.transitionStep);
        EXPECT_EQ(pagePixel(12, 3), s.text(12, 3));  // row H-1-5
        // Row 17 would open at n = 0, which the blinds never made here. It stays old, as does row
        // 5, which the wipe had not reached.
        EXPECT_EQ(oldPixel(17, 3), s.text(17, 3));
        EXPECT_EQ(oldPixel(5, 3), s.text(5, 3));
    }
    // Beyond them: the wipe made rows 0 to 16; the blinds at n = 17 report done at once.
    {
        Stage s(20, 18);
        for (int i = 0; i < 17; ++i) ASSERT_FALSE(s.p.DoTransition(4, 0));
        const std::vector<Pixel> before = s.textCopy();
        EXPECT_TRUE(s.p.DoTransition(7, 0));
        EXPECT_EQ(0, s.p.transitionStep);
        EXPECT_EQ(before, s.textCopy());
        // The wipe had one row to go. The blinds report done without finishing it, so the last row
        // keeps the old text.
        EXPECT_EQ(oldPixel(17, 0), s.text(17, 0));
        EXPECT_FALSE(s.p.DoTransition(4, 0));  // the next effect starts again at n = 0
        EXPECT_EQ(1, s.p.transitionStep);
    }
}

// The counter runs 0, 1, 2 over the three calls while the title changes between them. Each call
// works with the title it finds, both for the band it copies and for the page row it brings in.
TEST(Transitions, TitleSettingsAreReadOnEveryCall) {
    Stage s(20, 18);
    s.title(1, 5);
    ASSERT_FALSE(s.p.DoTransition(1, 0));
    EXPECT_EQ(oldPixel(7, 2), s.text(6, 2));  // row 6 scrolled up from row 7
    s.title(1, 8);
    ASSERT_FALSE(s.p.DoTransition(1, 0));
    EXPECT_EQ(pagePixel(7, 2), s.text(7, 2));  // the wider band now covers row 7
    EXPECT_EQ(pagePixel(9, 2), s.text(17, 2));  // the entering row is T + n = 8 + 1
    s.title(0, 8);
    ASSERT_FALSE(s.p.DoTransition(1, 0));
    EXPECT_EQ(pagePixel(2, 2), s.text(17, 2));  // no band: the entering row is n = 2
}

// Layers of an empty size are never held (see RunControl's refusals): without layers there
// is nothing to move.
TEST(Transitions, NoLayersReportDoneAndTouchNothing) {
    for (int32_t effect = 0; effect < 9; ++effect) {
        SCOPED_TRACE(kEffects[effect].name);
        Stage s(20, 18);
        s.p.cursor.moveLeftSteps = 5;
        // Taken while the layers are still in place, as reading the text needs them.
        const std::vector<Pixel> before = s.textCopy();

        // The layers taken away for a while, as a stop would free them.
        Layers held = std::move(s.layers);
        EXPECT_TRUE(s.p.DoTransition(effect, 1));
        // The counter is set to 3 to show that the call with finish 0 also resets it when there
        // are no layers.
        s.p.transitionStep = 3;
        EXPECT_TRUE(s.p.DoTransition(effect, 0));
        EXPECT_EQ(0, s.p.transitionStep);
        // The layers go back before the text is read. Moving them keeps their content, so a
        // difference below could only come from the calls.
        s.layers = std::move(held);
        EXPECT_EQ(before, s.textCopy());
    }
}

TEST(Transitions, EffectNumbersIndexTheTable) {
    // This loop proves only that the lookup agrees with the table. The two named functions after
    // it fix the order of the table itself, which is what the effect numbers in the settings rely
    // on.
    for (size_t i = 0; i < kEffectCount; ++i)
        EXPECT_EQ(kEffects[i].step, effectStep(static_cast<int32_t>(i))) << kEffects[i].name;
    EXPECT_EQ(MoveLeftStep, effectStep(2));
    EXPECT_EQ(VerticalBlindsStep, effectStep(8));
    // A number on either side of the table gives a null pointer, so a caller has to test the
    // result before calling it.
    EXPECT_EQ(nullptr, effectStep(9));
    EXPECT_EQ(nullptr, effectStep(-1));
}

// Has the signature of a step function and fails before it touches its arguments, so the empty
// frame in the test below is never read.
bool throwingStep(const TransitionFrame&, int32_t, int32_t) {
    throw std::runtime_error("step failed");
}

TEST(Transitions, FailedStepIsLoggedAndEndsTheEffect) {
    LogCapture log;
    TransitionFrame frame;
    // A value other than 0 tells apart a counter left alone from one that was reset.
    int32_t step = 7;
    // The exception does not leave runEffectStep. The result is true, as for a finished effect, so
    // a caller that repeats until done does not repeat a failing step forever.
    EXPECT_TRUE(runEffectStep(throwingStep, frame, step, 0));
    EXPECT_EQ(7, step);
    EXPECT_TRUE(runEffectStep(throwingStep, frame, step, 1));
    EXPECT_EQ(7, step);
    // One entry for each failed call, whether finish was 0 or 1.
    EXPECT_EQ(2, log.count("DoTransition"));
}

}  // namespace
}  // namespace qel
