// Wrap-mode layout with the GDI measurer, once with its prefix widths and once measuring
// every prefix alone: the pages must be the same. The test prints how long each way takes
// for a full-screen page (information only; nothing is asserted on time).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "render/GdiMeasurer_win32.h"
#include "render/PageBuilder.h"
#include "tests/win32/ReferencePage.h"

namespace qel {
namespace {

using testing::fontRecord;

// The GDI measurer with its prefix widths hidden: the layout measures each prefix.
class EachPrefixMeasurer : public TextMeasurer {
public:
    // Only font selection and single widths are forwarded. Prefix widths are left to the base
    // class, so a layout through this class can't reach those of gdi_.
    void selectFont(const FontRecord& font, int32_t height) override {
        gdi_.selectFont(font, height);
    }
    int32_t width(const char* bytes, size_t count) override { return gdi_.width(bytes, count); }

private:
    GdiMeasurer gdi_;
};

// What the two runs are compared on, copied out because the cursor that holds it ends with layOut.
struct Page {
    size_t consumed = 0;
    int32_t lineCount = 0, firstLineExtent = 0;
    std::vector<std::string> texts;
};

// Each call starts from a fresh cursor with the same font and size, so two runs differ only in the
// measurer.
Page layOut(const std::string& text, TextMeasurer& m, LineMode mode, int32_t w, int32_t h,
            double* milliseconds) {
    PageCursor p;
    p.currentFontSize = 16;
    p.currentFont = fontRecord("Arial");
    // Done before the clock starts, so this first selection is not timed.
    m.selectFont(p.currentFont, p.currentFontSize);
    PageSettings s;
    s.mode = mode;
    s.displayWidth = w;
    s.displayHeight = h;
    LARGE_INTEGER f, t0, t1;
    // Ticks per second: at 10,000,000, a difference of 25,000 ticks gives 2.5 ms.
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t0);
    Page page;
    page.consumed = layOutPage(p, text, &m, s);
    QueryPerformanceCounter(&t1);
    *milliseconds = 1000.0 * static_cast<double>(t1.QuadPart - t0.QuadPart) /
                    static_cast<double>(f.QuadPart);
    page.lineCount = p.lineCount;
    page.firstLineExtent = p.firstLineExtent;
    // Only the first lineCount entries of the table belong to this page.
    for (int i = 0; i < p.lineCount; ++i) page.texts.push_back(p.lineTable[i].text);
    return page;
}

std::string prose() {
    std::string s;
    // Size is tested before each append, so the text ends on a whole repeat, at or just past 50000
    // bytes.
    while (s.size() < 50000)
        s += "Measuring every prefix again makes long lines slow; \\rred\\g and "
             "WIDE wide iiii words.\n_s14\nThe next paragraph runs on and on without a "
             "break so that it must wrap several times at the display edge.\n_s16\n";
    return s;
}

TEST(LayoutMeasuring, PrefixWidthsGiveTheSamePagesFaster) {
    const std::string text = prose();
    const struct {
        LineMode mode;
        int32_t w, h;
    } cases[] = {{LineMode::AutoTurn, 400, 400},  {LineMode::IgnoreEnter, 400, 400},
                 {LineMode::AutoTurn, 1920, 1080}, {LineMode::IgnoreEnter, 1920, 1080}};
    for (const auto& c : cases) {
        // New measurers for each case, so neither brings state from an earlier one.
        GdiMeasurer together;
        EachPrefixMeasurer each;
        double fast = 0, slow = 0;
        const Page got = layOut(text, together, c.mode, c.w, c.h, &fast);
        const Page want = layOut(text, each, c.mode, c.w, c.h, &slow);
        EXPECT_EQ(want.consumed, got.consumed);
        EXPECT_EQ(want.lineCount, got.lineCount);
        EXPECT_EQ(want.firstLineExtent, got.firstLineExtent);
        EXPECT_EQ(want.texts, got.texts);
        // Two empty pages would also compare equal; this makes sure there was something to
        // compare.
        EXPECT_GT(got.lineCount, 10);
        // The ratio is slow over fast: 12 ms against 3 ms prints 4.0x. It prints 0 if the counter
        // did not advance.
        std::printf("layout mode %d %dx%d: each prefix %.2f ms, prefix widths %.2f ms (%.1fx)\n",
                    static_cast<int>(c.mode), c.w, c.h, slow, fast, fast > 0 ? slow / fast : 0);
    }
}

}  // namespace
}  // namespace qel
