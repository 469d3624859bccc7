#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/Playback.h"
#include "plugin/ParamTable.h"
#include "tests/native/FakeServices.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 120;

// A playback of a text file whose renderer paints each line's text, place, size and colours
// into the page layer, so that two pages with equal pixels have equal line tables.
class Reader {
public:
    // Each line's hash, place, size and colours, on the row where it starts.
    static void paint(const PageToRender& page) {
        std::fill_n(page.pageLayer, kWidth * kHeight, Pixel{0});
        for (int32_t i = 0; i < page.lineCount; ++i) {
            const TextLine& line = page.lines[i];
            uint32_t hash = 2166136261u;
            for (char ch : line.text) hash = (hash ^ static_cast<uint8_t>(ch)) * 16777619u;
            const int32_t row = line.y - page.pageTopOffset;
            if (row < 0 || row >= kHeight) continue;
            Pixel* at = page.pageLayer + static_cast<size_t>(row) * kWidth;
            const Pixel marks[] = {hash, static_cast<Pixel>(line.x),
                                   static_cast<Pixel>(line.fontSize), line.textColor,
                                   line.backColor, static_cast<Pixel>(page.title.text.size())};
            std::copy(std::begin(marks), std::end(marks), at);
        }
    }

    Reader(const std::string& path, int32_t effect, int32_t lineMode) {
        EXPECT_EQ(1, setParamValue(settings, QEL_PARAM_TEXT_FILE_NAME, path.c_str()));
        settings.setTransitionIn(effect);
        settings.setTurnLineMode(lineMode);
        p.SetGeometry(kWidth, kHeight);
        EXPECT_TRUE(p.AllocateLayers());
        fake.onRender = paint;
        p.PrepareLayers();
        p.TExtDataProcess(1);
    }

    std::vector<Pixel> page() const {
        return std::vector<Pixel>(layers.page(), layers.page() + kWidth * kHeight);
    }

    FakeServices fake;
    Settings settings;
    Layers layers;
    Playback p{settings, layers, fake};
};

void expectSamePage(const Reader& a, const Reader& b) {
    EXPECT_EQ(a.p.readPosition, b.p.readPosition);
    EXPECT_EQ(a.p.needNewPage, b.p.needNewPage);
    const PageCursor& x = a.p.cursor;
    const PageCursor& y = b.p.cursor;
    EXPECT_EQ(x.lineCount, y.lineCount);
    EXPECT_EQ(x.carryRows, y.carryRows);
    EXPECT_EQ(x.pageTopOffset, y.pageTopOffset);
    EXPECT_EQ(x.firstLineExtent, y.firstLineExtent);
    EXPECT_EQ(x.lineContinues, y.lineContinues);
    EXPECT_EQ(x.currentFontSize, y.currentFontSize);
    EXPECT_EQ(x.currentTextColor, y.currentTextColor);
    for (int32_t i = 0; i < x.lineCount && i < y.lineCount; ++i) {
        EXPECT_EQ(x.lineTable[i].text, y.lineTable[i].text) << "line " << i;
        EXPECT_EQ(x.lineTable[i].y, y.lineTable[i].y) << "line " << i;
        EXPECT_EQ(x.lineTable[i].fontSize, y.lineTable[i].fontSize) << "line " << i;
    }
    EXPECT_EQ(a.page(), b.page());
}

std::string sampleText() {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        if (i % 7 == 3) text += "_s24\r\n";
        if (i % 5 == 1) text += "_r\r\n";
        if (i % 9 == 4) text += "_g\r\n";
        text += "line " + std::to_string(i) + " with words that run past the edge\r\n";
    }
    return text;
}

TEST(PageAhead, PageMadeAheadEqualsThePageMadeAtItsChange) {
    // Control lines change the font size and colour from page to page; MoveUp splits the
    // last line and carries its rows; the line modes place lines differently.
    struct Case {
        const char* what;
        int32_t effect;
        int32_t lineMode;
    };
    const Case cases[] = {
        {"MoveUp, wrap", 1, 1}, {"MoveLeft, cut", 2, 0}, {"wipe, word wrap", 3, 3},
    };
    TempDir dir;
    const std::string path = dir.write("pages.txt", sampleText());
    for (const Case& c : cases)
    for (const bool threaded : {false, true}) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(threaded ? "on the preparing thread" : "on the calling thread");
        Reader ahead(path, c.effect, c.lineMode);
        Reader atChange(path, c.effect, c.lineMode);
        int pages = 0;
        for (; pages < 30; ++pages) {
            SCOPED_TRACE("page " + std::to_string(pages));
            if (threaded)
                ahead.p.startAhead();
            else
                ahead.p.PrepareAhead();
            ASSERT_TRUE(ahead.p.aheadReady());
            const bool aheadFound = ahead.p.NextPage();
            const bool found = atChange.p.NextPage();
            ASSERT_EQ(found, aheadFound);
            if (!found) break;
            expectSamePage(ahead, atChange);
        }
        EXPECT_GE(pages, 4);
        // Every page was drawn once: the one made ahead came in each time.
        EXPECT_EQ(atChange.fake.renders.load(), ahead.fake.renders.load());
        EXPECT_EQ(pages, static_cast<int>(ahead.p.pagesIn));
    }
}

TEST(PageAhead, ChangeAfterThePreparationIsShown) {
    // Between the early preparation and the page change: a save of the text (one of the
    // same length and a longer one), a changed setting. The change shows what stands then.
    struct Case {
        const char* what;
        std::string text;  // the file at the change; empty: unchanged
        int32_t titleShown;
        int32_t lineSpace;
        bool drawnAgain;
    };
    const std::string first = "first page line\r\n";
    std::string rest;
    for (int i = 0; i < 12; ++i) rest += "old line " + std::to_string(i) + "\r\n";
    std::string sameLength = rest;  // the last line, which the second page shows
    sameLength.replace(sameLength.rfind("old"), 3, "new");
    const Case cases[] = {
        {"nothing changed", "", 0, 0, false},
        {"saved, same length", first + sameLength, 0, 0, true},
        {"saved, longer", first + rest + "new line\r\n", 0, 0, true},
        {"title shown", "", 1, 0, true},
        {"line spacing", "", 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.write("pages.txt", first + rest);
        Reader ahead(path, 1, 1);
        // One short page first: lines up to the display's height.
        ASSERT_TRUE(ahead.p.NextPage());
        ahead.p.PrepareAhead();
        const int rendersAhead = ahead.fake.renders.load();
        if (!c.text.empty()) dir.write("pages.txt", c.text);
        if (c.titleShown) {
            ahead.settings.setDispTitleFlag(1);
            ahead.settings.setTitleHeight(20);
        }
        if (c.lineSpace) ahead.settings.setTextLineSpace(c.lineSpace);
        ASSERT_TRUE(ahead.p.NextPage());
        EXPECT_EQ(rendersAhead + (c.drawnAgain ? 1 : 0), ahead.fake.renders.load());

        // What a playback that never prepared ahead shows at this change.
        Reader atChange(path, 1, 1);
        if (c.titleShown) {
            atChange.settings.setDispTitleFlag(1);
            atChange.settings.setTitleHeight(20);
        }
        if (c.lineSpace) atChange.settings.setTextLineSpace(c.lineSpace);
        atChange.p.readPosition = static_cast<uint32_t>(first.size());
        atChange.p.cursor = PageCursor{};
        {
            // The same page state as the first playback had after its first page.
            Reader replay(path, 1, 1);
            if (!c.text.empty()) dir.write("pages.txt", first + rest);
            ASSERT_TRUE(replay.p.NextPage());
            atChange.p.cursor = replay.p.cursor;
            atChange.p.readPosition = replay.p.readPosition;
            if (!c.text.empty()) dir.write("pages.txt", c.text);
        }
        ASSERT_TRUE(atChange.p.NextPage());
        expectSamePage(ahead, atChange);
    }
}

TEST(PageAhead, TheWorkerGoesOnWhileThePageIsDrawnAndWaitsForItAtTheChange) {
    TempDir dir;
    const std::string path = dir.write("pages.txt", sampleText());
    Reader ahead(path, 1, 1);
    Reader atChange(path, 1, 1);
    ASSERT_TRUE(ahead.p.NextPage());
    ASSERT_TRUE(atChange.p.NextPage());

    // The page drawn ahead stays in its drawing until the test lets it end.
    std::promise<void> opened;
    std::shared_future<void> open = opened.get_future().share();
    std::atomic<bool> drawing{false};
    std::atomic<bool> drawn{false};
    std::thread::id drewOn;
    ahead.fake.onRender = [&](const PageToRender& page) {
        drewOn = std::this_thread::get_id();
        drawing.store(true);
        open.wait();
        Reader::paint(page);
        drawn.store(true);
    };
    ahead.p.startAhead();
    while (!drawing.load()) std::this_thread::yield();
    EXPECT_FALSE(drawn.load());  // startAhead came back with the page still being drawn
    EXPECT_NE(std::this_thread::get_id(), drewOn);

    // The change waits for the drawing, then brings that page in without drawing again.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opened.set_value();
    });
    const int rendersBefore = ahead.fake.renders.load();
    ASSERT_TRUE(ahead.p.NextPage());
    opener.join();
    EXPECT_TRUE(drawn.load());
    EXPECT_EQ(rendersBefore, ahead.fake.renders.load());
    ASSERT_TRUE(atChange.p.NextPage());
    expectSamePage(ahead, atChange);
}

}  // namespace
}  // namespace qel
