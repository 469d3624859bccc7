// The moves turn the text as a ring instead of shifting it: step by step the shown text
// (read through the ring) must be what the shifting steps give, whatever effects, bands and
// closing calls follow each other, and composition must read it the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/LayerCompose.h"
#include "transitions/Effects.h"

namespace qel {
namespace {

struct Layers {
    Layers(int32_t width, int32_t height) : w(width), h(height), text(size()), page(size()) {
        for (size_t i = 0; i < size(); ++i) {
            text[i] = 2000000u + static_cast<Pixel>(i);
            page[i] = (i % 5 == 0) ? 0 : 1000000u + static_cast<Pixel>(i);
        }
    }
    size_t size() const { return static_cast<size_t>(w) * static_cast<size_t>(h); }
    // With a ring the frame also reads the page columns through a block of its own, as the
    // product's frames do.
    TransitionFrame frame(int32_t titleRows, int32_t extent, TextRing* ring) {
        TransitionFrame f;
        f.columns = ring ? &columns : nullptr;
        f.text = text.data();
        f.page = page.data();
        f.width = w;
        f.height = h;
        f.titleRows = titleRows;
        f.extent = extent;
        f.ring = ring;
        return f;
    }
    std::vector<Pixel> shown(const TextRing& ring) const {
        std::vector<Pixel> v;
        for (int32_t r = 0; r < h; ++r)
            for (int32_t c = 0; c < w; ++c) v.push_back(ringPixel(ring, text.data(), w, h, r, c));
        return v;
    }
    int32_t w, h;
    std::vector<Pixel> text, page;
    PageColumns columns;
};

struct Step {
    int32_t effect;
    int32_t title;   // the band's rows as the step sees them
    int32_t finish;
    int repeat;
};

struct RingCase {
    const char* what;
    int32_t width, height, extent;
    std::vector<Step> steps;
};

TEST(TextRing, MovesShowWhatShiftingShowsStepByStep) {
    const RingCase cases[] = {
        {"MoveUp through a whole page and on", 7, 9, 0, {{1, 0, 0, 14}}},
        {"MoveUp under a band, then a closing call", 6, 10, 0, {{1, 3, 0, 4}, {1, 3, 1, 1}}},
        {"MoveUp closing at the first step", 5, 6, 0, {{1, 0, 1, 1}}},
        {"MoveUp, band grows and shrinks", 8, 12, 0, {{1, 2, 0, 3}, {1, 5, 0, 2}, {1, 0, 0, 3}}},
        {"MoveUp one text row", 4, 5, 0, {{1, 4, 0, 2}}},
        {"MoveLeft past the page width", 6, 5, 9, {{2, 0, 0, 9}}},
        {"MoveLeft then its closing call", 6, 5, 20, {{2, 0, 0, 4}, {2, 0, 1, 1}}},
        {"MoveLeft one column", 1, 4, 3, {{2, 0, 0, 3}}},
        {"MoveLeft across blocks of columns, the last one short", 37, 5, 40, {{2, 0, 0, 40}}},
        {"MoveLeft twice over one page", 20, 3, 18, {{2, 0, 0, 18}, {2, 0, 0, 18}}},
        {"MoveUp then MoveLeft then MoveUp", 7, 8, 30,
         {{1, 2, 0, 3}, {2, 0, 0, 4}, {1, 2, 0, 3}, {2, 0, 1, 1}}},
        {"moves between the other effects", 16, 16, 30,
         {{1, 1, 0, 3}, {0, 0, 0, 1}, {2, 0, 0, 5}, {3, 0, 0, 2}, {1, 0, 0, 2}, {4, 0, 0, 2},
          {2, 0, 0, 2}, {5, 0, 0, 2}, {1, 3, 0, 2}, {6, 0, 0, 2}, {2, 0, 0, 2}, {7, 0, 0, 3},
          {1, 0, 0, 2}, {8, 0, 0, 3}, {2, 0, 0, 1}, {4, 0, 1, 1}}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Layers shifted(c.width, c.height), turned(c.width, c.height);
        TextRing ring;
        const TextRing inOrder;
        int32_t nShifted = 0, nTurned = 0;
        int index = 0;
        for (const Step& s : c.steps)
            for (int i = 0; i < s.repeat; ++i, ++index) {
                SCOPED_TRACE("step " + std::to_string(index));
                const EffectStep step = effectStep(s.effect);
                const bool doneShifted = runEffectStep(
                    step, shifted.frame(s.title, c.extent, nullptr), nShifted, s.finish);
                const bool doneTurned =
                    runEffectStep(step, turned.frame(s.title, c.extent, &ring), nTurned, s.finish);
                EXPECT_EQ(doneShifted, doneTurned);
                EXPECT_EQ(nShifted, nTurned);
                ASSERT_EQ(shifted.shown(inOrder), turned.shown(ring));
            }
    }
}

TEST(TextRing, AMoveWritesOnlyTheRowOrColumnThatEnters) {
    Layers l(6, 8);
    TextRing ring;
    int32_t n = 0;
    std::vector<Pixel> before = l.text;
    runEffectStep(MoveUpStep, l.frame(2, 0, &ring), n, 0);
    size_t changed = 0;
    for (size_t i = 0; i < l.size(); ++i) changed += l.text[i] != before[i];
    EXPECT_LE(changed, static_cast<size_t>(3 * l.w));  // the two band rows and one text row
    EXPECT_EQ(1, ring.rowShift);

    ring = TextRing{};
    before = l.text;
    n = 0;
    runEffectStep(MoveLeftStep, l.frame(0, 10, &ring), n, 0);
    changed = 0;
    for (size_t i = 0; i < l.size(); ++i) changed += l.text[i] != before[i];
    EXPECT_LE(changed, static_cast<size_t>(l.h));
    EXPECT_EQ(1, ring.columnShift);
}

// A new move starts from the page as it is now, though the block of its columns was copied
// from the page before; and the block follows the page it is asked for.
TEST(TextRing, MoveLeftReadsEachNewPage) {
    Layers shifted(21, 4), turned(21, 4);
    TextRing ring;
    int32_t nShifted = 0, nTurned = 0;
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        for (size_t i = 0; i < shifted.size(); ++i)
            shifted.page[i] = turned.page[i] = 5000000u * static_cast<Pixel>(page + 1) + static_cast<Pixel>(i);
        for (int step = 0; step < 9; ++step) {  // done at the ninth: the next starts at 0
            runEffectStep(MoveLeftStep, shifted.frame(0, 9, nullptr), nShifted, 0);
            runEffectStep(MoveLeftStep, turned.frame(0, 9, &ring), nTurned, 0);
            ASSERT_EQ(shifted.shown(TextRing{}), turned.shown(ring)) << "step " << step;
        }
        EXPECT_EQ(0, nTurned);
    }
}

TEST(TextRing, PageColumnsAreThePagesColumns) {
    Layers a(37, 6), b(37, 6);
    for (size_t i = 0; i < b.size(); ++i) b.page[i] = 7000000u + static_cast<Pixel>(i);
    PageColumns columns;
    auto expectColumnOf = [](const Pixel* page, int32_t w, int32_t h, const Pixel* run, int32_t c) {
        ASSERT_NE(nullptr, run);
        for (int32_t r = 0; r < h; ++r)
            ASSERT_EQ(page[static_cast<size_t>(r * w + c)], run[r]) << "row " << r << " column " << c;
    };
    auto expectColumn = [&](const Layers& l, const Pixel* run, int32_t c) {
        expectColumnOf(l.page.data(), l.w, l.h, run, c);
    };
    for (int32_t c : {0, 15, 16, 31, 32, 36, 3, 35}) {
        expectColumn(a, columns.column(a.page.data(), a.w, a.h, c, false), c);
        expectColumn(b, columns.column(b.page.data(), b.w, b.h, c, false), c);
    }
    // The same page, its pixels changed: forgotten, or asked for fresh, it is copied again.
    a.page[5 * 37 + 4] = 42;
    columns.column(a.page.data(), a.w, a.h, 4, false);
    columns.forget();
    expectColumn(a, columns.column(a.page.data(), a.w, a.h, 4, false), 4);
    a.page[2 * 37 + 5] = 43;
    expectColumn(a, columns.column(a.page.data(), a.w, a.h, 5, true), 5);
    // A smaller geometry over the same pixels.
    expectColumnOf(a.page.data(), 5, 3, columns.column(a.page.data(), 5, 3, 4, false), 4);
    for (int32_t c : {-1, 37})
        EXPECT_EQ(nullptr, columns.column(a.page.data(), a.w, a.h, c, false));
    EXPECT_EQ(nullptr, columns.column(nullptr, a.w, a.h, 0, false));
}

TEST(TextRing, NormalizingKeepsTheShownText) {
    for (const TextRing r : {TextRing{2, 3, 0}, TextRing{0, 0, 4}, TextRing{0, 7, 0}}) {
        Layers l(5, 9);
        TextRing ring = r;
        const std::vector<Pixel> shown = l.shown(ring);
        normalizeRing(ring, l.text.data(), l.w, l.h);
        EXPECT_TRUE(ring.inOrder());
        EXPECT_EQ(shown, l.text);
    }
}

// Composition through a ring, with every loop and both kinds of store, against the plain
// rule on the text put in order; widths around the vector steps.
TEST(TextRing, CompositionReadsThroughTheRing) {
    const ComposeKernel kernels[] = {ComposeKernel::Plain, ComposeKernel::Sse2,
                                     ComposeKernel::Avx2};
    for (int32_t w : {1, 3, 7, 8, 9, 16, 17, 33, 41}) {
        for (const TextRing r : {TextRing{}, TextRing{2, 3, 0}, TextRing{0, 0, 1},
                                 TextRing{0, 0, 7}, TextRing{0, 5, 0}}) {
            const int32_t h = 6;
            TextRing ring = r;
            if (ring.columnShift >= w) ring.columnShift %= w;
            Layers l(w, h);
            std::vector<Pixel> back(l.size());
            for (size_t i = 0; i < back.size(); ++i) back[i] = 0x00300000u + static_cast<Pixel>(i);
            std::vector<Pixel> want(l.size());
            composeFlippedPlain(want.data(), l.shown(ring).data(), back.data(), l.size() / h, h);
            for (ComposeKernel k : kernels) {
                if (!composeKernelAvailable(k)) continue;
                for (bool streaming : {false, true}) {
                    // One spare pixel in front moves the frame off its alignment.
                    std::vector<Pixel> out(l.size() + 9, 0xDEADBEEFu);
                    composeFlippedRing(out.data() + 1, l.text.data(), ring, back.data(),
                                       static_cast<size_t>(w), h, {k, streaming});
                    EXPECT_EQ(0xDEADBEEFu, out[0]);
                    EXPECT_EQ(0xDEADBEEFu, out[l.size() + 1]);
                    ASSERT_EQ(want, std::vector<Pixel>(out.begin() + 1, out.begin() + 1 + l.size()))
                        << "width " << w << " kernel " << static_cast<int>(k) << " streaming "
                        << streaming << " shifts " << ring.rowShift << "," << ring.columnShift;
                }
            }
        }
    }
}

}  // namespace
}  // namespace qel
