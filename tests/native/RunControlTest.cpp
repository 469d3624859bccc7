#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/Playback.h"
#include "plugin/ParamTable.h"
#include "tests/native/FakeServices.h"
#include "tests/native/LogCapture.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

using namespace std::chrono_literals;

// Waits in real time for a condition that another thread brings about.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The whole playback with fake services. The companion check is off unless a test turns it
// on; no text file is named, so a playback ends after its first page request unless the
// effect keeps the closing state alive (12: until Stop).
class RunControl : public ::testing::Test {
protected:
    void SetUp() override {
        savedCheckLength_ = checkLength.load();
        checkLength = 1001;
        p.SetGeometry(20, 18);
        p.parentWindow = reinterpret_cast<void*>(0x10);
    }
    void TearDown() override {
        p.Stop();
        checkLength = savedCheckLength_;
    }

    int32_t state() const { return p.GetState(); }
    bool layersHeld() const {
        return layers.output() && layers.background() && layers.text() && layers.page();
    }
    bool noLayers() const {
        return !layers.output() && !layers.background() && !layers.text() && !layers.page();
    }
    void setTextFile(const std::string& path) {
        ASSERT_EQ(1, setParamValue(settings, QEL_PARAM_TEXT_FILE_NAME, path.c_str()));
    }

    FakeServices fake;
    Settings settings;
    Layers layers;
    Playback p{settings, layers, fake};

private:
    int32_t savedCheckLength_ = 0;
};

TEST_F(RunControl, RefusesWithoutWindowOrWithUnusableSize) {
    struct Case {
        const char* what;
        bool window;
        int32_t width, height;
    };
    const Case cases[] = {
        {"no parent window", false, 20, 18},
        {"zero width", true, 0, 18},
        {"zero height", true, 20, 0},
        {"negative width", true, -20, 18},
        {"layer bytes of exactly 2^32", true, 65536, 16384},
        {"layer bytes far beyond 32 bits", true, 1 << 30, 1 << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.parentWindow = c.window ? reinterpret_cast<void*>(0x10) : nullptr;
        p.SetGeometry(c.width, c.height);
        EXPECT_EQ(0, p.Run());
        EXPECT_EQ(0, state());
        EXPECT_EQ(0, p.loopFlag.load());
        EXPECT_FALSE(p.hasWorker());
        EXPECT_TRUE(noLayers());
    }
}

TEST_F(RunControl, PlaybackEndsByItselfKeepsLayersAndRunsAgain) {
    settings.setTransitionIn(0);
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return state() == 0; }));
    // The worker went through its first tick: no page, closing, finished.
    EXPECT_EQ(1, fake.presents.load());
    EXPECT_EQ(0, p.loopFlag.load());
    EXPECT_EQ(PageState::Finished, p.pageState);
    EXPECT_TRUE(layersHeld());

    // A new start without Stop: the state machine and the reading start over.
    p.readPosition = 77;
    p.transitionStep = 5;
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return state() == 0; }));
    EXPECT_EQ(2, fake.presents.load());
    EXPECT_EQ(0u, p.readPosition);
    EXPECT_EQ(0, p.transitionStep);  // effect 0 closes without a step: only Run reset it
    EXPECT_EQ(PageState::Finished, p.pageState);

    EXPECT_EQ(1, p.Stop());
    EXPECT_TRUE(noLayers());
    EXPECT_FALSE(p.hasWorker());
}

TEST_F(RunControl, RepeatedSelfEndingPlaybacksLeakNoLayers) {
    // Layers of 1 MiB each: the bytes in use on the heap, mapped blocks included, show
    // every layer still held.
    p.SetGeometry(512, 512);
    const size_t layerBytes = 512u * 512u * 4u;
    auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    {
        // Sanitizer runtimes keep their own heap, which the allocator statistics do not see.
        const size_t before = inUse();
        std::unique_ptr<char[]> probe(new char[layerBytes]);
        probe[0] = 1;
        if (inUse() < before + layerBytes) GTEST_SKIP() << "heap statistics unavailable";
    }
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return state() == 0; }));
    const size_t afterFirst = inUse();
    for (int run = 0; run < 5; ++run) {
        ASSERT_EQ(1, p.Run());
        ASSERT_TRUE(eventually([&] { return state() == 0; }));
    }
    EXPECT_LT(inUse(), afterFirst + layerBytes);
    p.Stop();
    EXPECT_LE(inUse() + 4 * layerBytes, afterFirst + layerBytes);
}

TEST_F(RunControl, RunOnRunningOrPausedStartsNoSecondWorker) {
    settings.setTransitionIn(12);  // stays in closing, presenting every tick, until Stop
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return fake.presents >= 3; }));
    const std::thread::id worker = p.workerId();
    Pixel* const layer = layers.text();

    EXPECT_EQ(1, p.Run());
    EXPECT_EQ(2, state());
    EXPECT_EQ(worker, p.workerId());
    EXPECT_EQ(layer, layers.text());

    EXPECT_EQ(1, p.Pause());
    EXPECT_EQ(1, state());
    // A tick under way when the pause came may still present; after two more waits of
    // the worker, nothing more is presented.
    int sleeps = fake.preciseSleeps;
    ASSERT_TRUE(eventually([&] { return fake.preciseSleeps >= sleeps + 2; }));
    const int presents = fake.presents;
    sleeps = fake.preciseSleeps;
    ASSERT_TRUE(eventually([&] { return fake.preciseSleeps >= sleeps + 50; }));
    EXPECT_EQ(presents, fake.presents.load());

    EXPECT_EQ(1, p.Run());
    EXPECT_EQ(2, state());
    EXPECT_EQ(worker, p.workerId());
    EXPECT_TRUE(eventually([&] { return fake.presents > presents; }));

    EXPECT_EQ(1, p.Stop());
    EXPECT_EQ(0, state());
    EXPECT_TRUE(noLayers());
    EXPECT_FALSE(p.hasWorker());
}

TEST_F(RunControl, PauseOnStoppedInstanceChangesNothing) {
    EXPECT_EQ(1, p.Pause());
    EXPECT_EQ(0, state());
    // So the next Run starts a real playback instead of resuming one that does not exist.
    settings.setTransitionIn(12);
    ASSERT_EQ(1, p.Run());
    EXPECT_TRUE(p.hasWorker());
    EXPECT_TRUE(eventually([&] { return fake.presents >= 1; }));
}

TEST_F(RunControl, StopOnStoppedInstanceReturnsAtOnce) {
    EXPECT_EQ(1, p.Stop());
    EXPECT_EQ(0, fake.sleeps.load());
    EXPECT_EQ(0, state());
}

TEST_F(RunControl, StopJoinsTheWorkerBeforeFreeingLayers) {
    settings.setTransitionIn(12);
    // Once armed, the next presentation outlasts Stop's two-second wait; the layers must
    // still be there when it ends. The hook is in place before the worker exists.
    std::atomic<bool> armed{false}, inside{false}, heldAfterWait{false};
    std::atomic<int> stopSleepsFrom{-1};
    fake.onPresent = [&] {
        if (!armed.exchange(false)) return;
        inside = true;
        eventually([&] { return stopSleepsFrom >= 0 && fake.sleeps >= stopSleepsFrom + 2001; });
        std::this_thread::sleep_for(20ms);
        heldAfterWait = layersHeld();
    };
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return fake.presents >= 2; }));
    armed = true;
    ASSERT_TRUE(eventually([&] { return inside.load(); }));
    stopSleepsFrom = fake.sleeps.load();
    EXPECT_EQ(1, p.Stop());
    EXPECT_TRUE(heldAfterWait.load());
    EXPECT_EQ(0, state());
    EXPECT_TRUE(noLayers());
    EXPECT_FALSE(p.hasWorker());
}

// Opens the write end of a pipe, without blocking, once its reader is there: that lets a
// reader blocked in opening it go on. Used on every way out of a test, so that a fault
// cannot leave the worker blocked for ever.
bool releasePipe(const std::string& path) {
    int fd = -1;
    const bool opened = eventually([&] {
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        return fd >= 0;
    });
    if (fd >= 0) ::close(fd);
    return opened;
}

TEST_F(RunControl, StopDuringABlockedCompanionCheck) {
    LogCapture log;
    TempDir dir;
    // The text file is a pipe: the check blocks in opening it until a writer comes, and
    // then fails to seek in it, a read error of the check.
    const std::string path = dir.path("news.txt");
    ASSERT_EQ(0, ::mkfifo(path.c_str(), 0600));
    dir.write("news.txt.Tim", std::string("TIM0\0\0", 6));
    setTextFile(path);
    checkLength = 10;

    ASSERT_EQ(1, p.Run());
    std::atomic<bool> stopReturned{false};
    auto stop = std::async(std::launch::async, [&] {
        const uint8_t result = p.Stop();
        stopReturned = true;
        return result;
    });
    // Stop polls about two seconds, then keeps waiting for the worker to end.
    const bool polled = eventually([&] { return fake.sleeps >= 2001; });
    std::this_thread::sleep_for(20ms);
    const bool returnedEarly = stopReturned.load();
    const int32_t stateDuringWait = state();
    ASSERT_TRUE(releasePipe(path));
    EXPECT_TRUE(polled);
    EXPECT_FALSE(returnedEarly);
    EXPECT_EQ(2, stateDuringWait);

    EXPECT_EQ(1, stop.get());
    EXPECT_EQ(0, state());
    EXPECT_TRUE(noLayers());
    EXPECT_EQ(2001, fake.sleeps.load());  // Stop's polls only: the worker made no tick
    EXPECT_EQ(0, fake.presents.load());
    EXPECT_EQ(1, log.count("Disp"));
}

TEST_F(RunControl, StopBeforeTheFirstTickEndsTheWorkerWithoutTicking) {
    // The worker's first clock reading (no other thread reads the clock here) follows the
    // check; hold it there until Stop has asked the worker to end.
    std::atomic<bool> held{true}, reached{false};
    fake.onTickCount = [&] {
        if (held.exchange(false)) {
            reached = true;
            eventually([&] { return p.loopFlag.load() == 0; });
        }
    };
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return reached.load(); }));
    auto stop = std::async(std::launch::async, [&] { return p.Stop(); });
    if (stop.wait_for(5s) != std::future_status::ready) {
        // A worker that ignores the request: end it some other way so the test can report.
        eventually([&] {
            p.loopFlag = 0;
            return stop.wait_for(1ms) == std::future_status::ready;
        });
        FAIL() << "Stop did not end the worker";
    }
    EXPECT_EQ(1, stop.get());
    EXPECT_EQ(0, fake.presents.load());
    EXPECT_EQ(0, state());
}

TEST_F(RunControl, FailedCompanionCheckEndsSilently) {
    LogCapture log;
    TempDir dir;
    setTextFile(dir.write("news.txt", "some text"));
    checkLength = 10;  // and no companion file
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return state() == 0; }));
    EXPECT_EQ(0, fake.presents.load());
    EXPECT_EQ(0, fake.sleeps.load());
    EXPECT_EQ("", log.text());
}

TEST_F(RunControl, FailedPresentationIsLoggedOnceAndEndsTheWorker) {
    LogCapture log;
    fake.throwOnPresent = true;
    settings.setTransitionIn(12);  // would otherwise present until Stop
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return state() == 0; }));
    EXPECT_EQ(1, fake.presents.load());
    EXPECT_EQ(0, p.loopFlag.load());
    EXPECT_EQ(1, log.count("DoProcess"));
    EXPECT_EQ(0, log.count("Disp"));
}

TEST_F(RunControl, SizeGivenDuringAPlaybackWaitsUntilItsLayersAreFree) {
    fake.keepFrames = true;
    struct Case {
        const char* what;
        bool pauseFirst;
    };
    for (const Case c : {Case{"running", false}, Case{"paused", true}}) {
        SCOPED_TRACE(c.what);
        p.SetGeometry(20, 18);
        settings.setTransitionIn(12);  // presents every tick until Stop
        ASSERT_EQ(1, p.Run());
        ASSERT_TRUE(eventually([&] { return fake.presents >= 2; }));
        if (c.pauseFirst) p.Pause();

        // A larger size while the worker draws into 20 x 18 layers: the worker keeps the
        // size of its layers.
        p.SetGeometry(64, 48);
        EXPECT_EQ(20, p.displayWidth());
        EXPECT_EQ(18, p.displayHeight());
        if (c.pauseFirst) p.Run();
        const int presents = fake.presents;
        ASSERT_TRUE(eventually([&] { return fake.presents >= presents + 3; }));

        // Once the playback has ended, the size given last is the display's.
        EXPECT_EQ(1, p.Stop());
        EXPECT_EQ(20, fake.lastHeader.biWidth);  // the last frame of that playback
        EXPECT_EQ(18, fake.lastHeader.biHeight);
        EXPECT_EQ(64, p.displayWidth());
        EXPECT_EQ(48, p.displayHeight());
        ASSERT_EQ(1, p.Run());
        const int before = fake.presents;
        ASSERT_TRUE(eventually([&] { return fake.presents >= before + 2; }));
        EXPECT_EQ(1, p.Stop());
        EXPECT_EQ(64, fake.lastHeader.biWidth);
        EXPECT_EQ(48, fake.lastHeader.biHeight);
        EXPECT_EQ(64u * 48u, fake.lastFrame.size());
    }
}

TEST_F(RunControl, SizeGivenDuringAPlaybackThatEndsByItselfAppliesAtTheNextStart) {
    fake.keepFrames = true;
    settings.setTransitionIn(0);  // no text: one closing frame, then the worker ends by itself
    std::atomic<bool> holdFirst{true}, inside{false}, sizeGiven{false};
    fake.onPresent = [&] {
        if (!holdFirst.exchange(false)) return;
        inside = true;
        eventually([&] { return sizeGiven.load(); });
    };
    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return inside.load(); }));
    p.SetGeometry(30, 10);
    EXPECT_EQ(20, p.displayWidth());
    sizeGiven = true;
    ASSERT_TRUE(eventually([&] { return state() == 0; }));
    EXPECT_EQ(20, fake.lastHeader.biWidth);

    ASSERT_EQ(1, p.Run());
    ASSERT_TRUE(eventually([&] { return state() == 0; }));
    EXPECT_EQ(30, fake.lastHeader.biWidth);
    EXPECT_EQ(10, fake.lastHeader.biHeight);
    EXPECT_EQ(30u * 10u, fake.lastFrame.size());

    // With no worker the size applies at once.
    p.SetGeometry(12, 8);
    EXPECT_EQ(12, p.displayWidth());
    EXPECT_EQ(8, p.displayHeight());
}

TEST_F(RunControl, StepsGoOnWhileTheNextPageIsDrawnAndStopWaitsForTheDrawing) {
    // MoveUp over pages of many lines: 120 steps a page. The page drawn ahead stays in its
    // drawing until the test lets it end.
    TempDir dir;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    setTextFile(dir.write("pages.txt", text));
    settings.setTransitionIn(1);
    p.SetGeometry(160, 120);
    std::promise<void> opened;
    std::shared_future<void> open = opened.get_future().share();
    std::atomic<bool> drawingAhead{false}, heldAfterDrawing{false};
    std::atomic<int> presentsThen{0};
    const std::thread::id host = std::this_thread::get_id();
    fake.onRender = [&](const PageToRender& page) {
        // The pages the worker draws itself go into the page layer.
        if (page.pageLayer != layers.ahead()) return;
        EXPECT_NE(host, std::this_thread::get_id());
        presentsThen = fake.presents.load();
        drawingAhead = true;
        open.wait();
        heldAfterDrawing = layersHeld();
    };
    ASSERT_EQ(1, p.Run());
    const bool entered = eventually([&] { return drawingAhead.load(); });
    // The worker runs on the fake clock, as fast as it can: counted from the drawing's start.
    const bool steppedOn = entered && eventually([&] { return fake.presents >= presentsThen + 60; });
    std::thread opener([&] {
        std::this_thread::sleep_for(50ms);
        opened.set_value();
    });
    EXPECT_EQ(1, p.Stop());
    opener.join();
    EXPECT_TRUE(entered);
    EXPECT_TRUE(steppedOn) << "the worker made " << fake.presents.load() - presentsThen
                           << " frames while the next page was drawn";
    EXPECT_TRUE(heldAfterDrawing.load());
    EXPECT_TRUE(noLayers());
}

}  // namespace
}  // namespace qel
