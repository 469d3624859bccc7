#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Playback.h"
#include "plugin/ParamTable.h"
#include "tests/native/FakeServices.h"
#include "tests/native/LogCapture.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

constexpr int32_t kWidth = 20;
constexpr int32_t kHeight = 18;

// An instance with small layers whose page state the test sets directly. No text file is
// named, so a page request finds no page and sends the machine to closing.
class Machine {
public:
    Machine() {
        p.SetGeometry(kWidth, kHeight);
        EXPECT_TRUE(p.AllocateLayers());
        for (int32_t i = 0; i < kWidth * kHeight; ++i) {
            layers.page()[i] = 0x100000u + static_cast<Pixel>(i);
            layers.text()[i] = 0x200000u + static_cast<Pixel>(i);
            layers.background()[i] = 0x300000u + static_cast<Pixel>(i);
        }
        p.runState = RunState::Running;
        p.loopFlag = 1;
        p.needNewPage = 0;
        p.frameInterval = 1;
        p.lastStepTime = fake.now;
        p.schedule.start(fake.micros);
    }

    // The last step was made ms ago on both clocks: the tick count (the hold) and the
    // microsecond clock (when the next step falls due).
    void lastStepAgo(int32_t ms) {
        p.lastStepTime = fake.now - static_cast<uint32_t>(ms);
        p.schedule.start(fake.micros - static_cast<uint64_t>(ms) * 1000);
    }

    // One tick as the worker makes it: the tick, then its 10 ms sleep.
    void tick() {
        p.DoProcess();
        fake.sleep(10);
    }

    std::vector<Pixel> text() const {
        return std::vector<Pixel>(layers.text(), layers.text() + kWidth * kHeight);
    }

    FakeServices fake;
    Settings settings;
    Layers layers;
    Playback p{settings, layers, fake};
};

struct TickCase {
    const char* what;
    PageState from;
    int32_t effect;
    int32_t delay;
    uint16_t interval;
    int32_t elapsed;      // now - lastStepTime; the microsecond clock the same, never negative
    RunState run;
    int32_t needNewPage;  // before the tick (no page is available)
    PageState to;
    bool presented;
    bool stepped;         // lastStepTime moved to now
    int32_t needNewPageAfter;
    int32_t loopFlagAfter;
};

TEST(PageStateMachine, OneTickFromEveryState) {
    using PS = PageState;
    const RunState R = RunState::Running;
    const TickCase cases[] = {
        {"entering, step not yet due", PS::Entering, 4, 3, 50, 49, R, 0, PS::Entering, false, false, 0, 1},
        {"entering, step made, not complete", PS::Entering, 4, 3, 50, 50, R, 0, PS::Entering, true, true, 0, 1},
        // Steps are timed by the microsecond clock: a tick count behind the last step does not decide.
        {"entering, tick count behind the last step", PS::Entering, 4, 3, 50, -5, R, 0, PS::Entering, false, false, 0, 1},
        {"entering, interval not a multiple of the tick", PS::Entering, 4, 3, 33, 33, R, 0, PS::Entering, true, true, 0, 1},
        {"entering, interval 33 not yet due", PS::Entering, 4, 3, 33, 32, R, 0, PS::Entering, false, false, 0, 1},
        {"entering, Instant completes", PS::Entering, 0, 3, 50, 60, R, 0, PS::Holding, true, true, 0, 1},
        {"entering, effect 12 completes", PS::Entering, 12, 3, 50, 60, R, 0, PS::Holding, true, true, 0, 1},
        {"holding, MoveLeft has no hold", PS::Holding, 2, 3, 1, 0, R, 0, PS::Requesting, true, false, 1, 1},
        {"holding, hold not over", PS::Holding, 0, 3, 1, 2999, R, 0, PS::Holding, true, false, 0, 1},
        {"holding, hold over", PS::Holding, 0, 3, 1, 3000, R, 0, PS::Requesting, true, false, 0, 1},
        {"holding, Delay 0", PS::Holding, 4, 0, 1, 0, R, 0, PS::Requesting, true, false, 0, 1},
        {"holding, negative Delay", PS::Holding, 4, -4, 1, 0, R, 0, PS::Requesting, true, false, 0, 1},
        {"holding, negative elapsed", PS::Holding, 0, 3, 1, -1, R, 0, PS::Requesting, true, false, 0, 1},
        {"requesting", PS::Requesting, 0, 3, 1, 0, R, 0, PS::Requesting, true, false, 1, 1},
        {"closing, Instant finishes", PS::Closing, 0, 3, 50, 0, R, 0, PS::Finished, true, false, 0, 1},
        {"closing, effect 9 stays", PS::Closing, 9, 3, 50, 0, R, 0, PS::Closing, true, false, 0, 1},
        {"closing, effect 12 stays", PS::Closing, 12, 3, 50, 0, R, 0, PS::Closing, true, false, 0, 1},
        {"closing, step not yet due", PS::Closing, 4, 3, 50, 10, R, 0, PS::Closing, false, false, 0, 1},
        {"closing, closing step", PS::Closing, 4, 3, 50, 50, R, 0, PS::Finished, true, true, 0, 1},
        {"closing, effect -1", PS::Closing, -1, 3, 50, 50, R, 0, PS::Finished, true, true, 0, 1},
        {"finished", PS::Finished, 0, 3, 1, 0, R, 0, PS::Finished, false, false, 0, 0},
        {"paused while holding", PS::Holding, 0, 3, 1, 9000, RunState::Paused, 0, PS::Holding, false, false, 0, 1},
        {"paused while finished", PS::Finished, 0, 3, 1, 0, RunState::Paused, 0, PS::Finished, false, false, 0, 1},
        {"paused with a page request", PS::Requesting, 0, 3, 1, 0, RunState::Paused, 1, PS::Requesting, false, false, 1, 1},
        {"no page: closing in the same tick", PS::Holding, 0, 3, 1, 0, R, 1, PS::Finished, true, false, 0, 1},
        {"no page: closing step in the same tick", PS::Requesting, 4, 3, 50, 50, R, 1, PS::Finished, true, true, 0, 1},
        {"no page: closing step not yet due", PS::Requesting, 4, 3, 50, 10, R, 1, PS::Closing, false, false, 0, 1},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.p.pageState = c.from;
        m.settings.setTransitionIn(c.effect);
        m.settings.setDelay(c.delay);
        m.p.frameInterval = c.interval;
        m.p.runState = c.run;
        m.p.needNewPage = c.needNewPage;
        const uint32_t now = m.fake.now;
        const uint32_t before = now - static_cast<uint32_t>(c.elapsed);
        m.lastStepAgo(c.elapsed > 0 ? c.elapsed : 0);
        m.p.lastStepTime = before;

        m.p.DoProcess();

        EXPECT_EQ(c.to, m.p.pageState);
        EXPECT_EQ(c.presented ? 1 : 0, m.fake.presents.load());
        EXPECT_EQ(c.stepped ? now : before, m.p.lastStepTime);
        EXPECT_EQ(c.needNewPageAfter, m.p.needNewPage);
        EXPECT_EQ(c.loopFlagAfter, m.p.loopFlag.load());
    }
}

TEST(PageStateMachine, PresentedFrameIsTextOverBackground) {
    Machine m;
    m.fake.keepFrames = true;
    m.p.pageState = PageState::Holding;
    m.layers.text()[0] = 0;  // transparent: the background shows
    m.p.DoProcess();
    ASSERT_EQ(static_cast<size_t>(kWidth * kHeight), m.fake.lastFrame.size());
    const size_t bottomRowStart = static_cast<size_t>(kHeight - 1) * kWidth;
    EXPECT_EQ(m.layers.background()[0], m.fake.lastFrame[bottomRowStart]);
    EXPECT_EQ(m.layers.text()[1], m.fake.lastFrame[bottomRowStart + 1]);
    EXPECT_EQ(m.layers.text()[bottomRowStart], m.fake.lastFrame[0]);
    EXPECT_EQ(kHeight, m.fake.lastHeader.biHeight);
}

TEST(PageStateMachine, EffectTwelveCopiesNothingAndClosingWaitsForStop) {
    Machine m;
    m.settings.setTransitionIn(12);
    m.p.pageState = PageState::Entering;
    m.lastStepAgo(10);
    const std::vector<Pixel> before = m.text();
    m.tick();
    EXPECT_EQ(PageState::Holding, m.p.pageState);
    m.p.needNewPage = 1;  // no page follows: closing
    for (int i = 0; i < 50; ++i) m.tick();
    EXPECT_EQ(PageState::Closing, m.p.pageState);
    EXPECT_EQ(1, m.p.loopFlag.load());
    // The frame never changes after the first tick: it is shown again every 100 ms.
    EXPECT_EQ(6, m.fake.presents.load());
    EXPECT_EQ(before, m.text());
}

TEST(PageStateMachine, UnchangedFrameIsShownAgainEveryHundredMilliseconds) {
    struct Case {
        const char* what;
        PageState from;
        int32_t effect;
        int ticks;     // 10 ms apart
        int presents;
    };
    const Case cases[] = {
        // The first tick shows the frame that the playback's start prepared.
        {"held page", PageState::Holding, 0, 100, 10},
        {"closing that waits for stop", PageState::Closing, 12, 100, 10},
        {"held page, fewer than 100 ms", PageState::Holding, 0, 10, 1},
        {"held page, just 100 ms", PageState::Holding, 0, 11, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.settings.setDelay(1000);
        m.settings.setTransitionIn(c.effect);
        m.p.pageState = c.from;
        for (int i = 0; i < c.ticks; ++i) m.tick();
        EXPECT_EQ(c.from, m.p.pageState);
        EXPECT_EQ(c.presents, m.fake.presents.load());
    }
}

TEST(PageStateMachine, EveryStepIsShownAndTheHeldPageAfterIt) {
    Machine m;
    m.fake.keepFrames = true;
    m.settings.setDelay(1000);
    m.settings.setTransitionIn(4);  // one row per step, 18 steps
    m.p.frameInterval = 0;
    m.p.pageState = PageState::Entering;
    m.lastStepAgo(10);  // the first step is due at the first tick
    for (int i = 0; i < kHeight; ++i) m.tick();
    ASSERT_EQ(PageState::Holding, m.p.pageState);
    EXPECT_EQ(kHeight, m.fake.presents.load());
    // The last step's frame is the page; holding shows nothing new before 100 ms.
    const std::vector<Pixel> page(m.layers.page(), m.layers.page() + kWidth * kHeight);
    EXPECT_EQ(page, m.text());
    const size_t bottomRowStart = static_cast<size_t>(kHeight - 1) * kWidth;
    EXPECT_EQ(m.layers.page()[0], m.fake.lastFrame[bottomRowStart]);
    for (int i = 0; i < 9; ++i) m.tick();
    EXPECT_EQ(kHeight, m.fake.presents.load());
    const std::vector<Pixel> shown = m.fake.lastFrame;
    m.tick();
    EXPECT_EQ(kHeight + 1, m.fake.presents.load());
    EXPECT_EQ(shown, m.fake.lastFrame);
}

TEST(PageStateMachine, StepsFallDueOnePeriodAfterTheLastDueTime) {
    // Through the worker's loop and its precise sleeps: a step's own work does not stretch
    // the period; a step whose work overruns the period is followed by the next at once.
    struct Case {
        uint16_t interval;
        uint32_t work;      // microseconds a step takes
        uint64_t period;    // microseconds from one step's start to the next
        // Waits of the worker from the loop start to the sixth step: one per step, and one
        // more for each 10 ms tick that falls between two steps.
        int sleeps;
    };
    const Case cases[] = {
        {0, 0, 10000, 6},      {0, 4000, 10000, 6},  {0, 9500, 10000, 6},
        {0, 10000, 10000, 1},  {0, 25000, 25000, 1}, {16, 3000, 16000, 12},
        {17, 0, 17000, 12},    {33, 12000, 33000, 19},
    };
    const int32_t savedCheck = checkLength.load();
    checkLength = 1001;  // no companion check
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + " work " + std::to_string(c.work));
        Machine m;
        m.p.frameInterval = c.interval;
        m.settings.setDelay(1000);
        m.settings.setTransitionIn(4);
        m.p.pageState = PageState::Entering;
        std::vector<uint64_t> starts;
        int sleepsAtSixth = -1;
        m.fake.onPresent = [&] {
            starts.push_back(m.fake.micros.load());
            if (starts.size() == 6) {
                sleepsAtSixth = m.fake.preciseSleeps.load();
                m.p.loopFlag = 0;
            }
            m.fake.advance(c.work);
        };
        const uint64_t loopStart = m.fake.micros.load();
        Playback::Disp(&m.p);
        ASSERT_EQ(6u, starts.size());
        EXPECT_EQ(StepSchedule::periodOf(c.interval), starts[0] - loopStart);
        for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(c.period, starts[i] - starts[i - 1]);
        EXPECT_EQ(c.sleeps, sleepsAtSixth);
        EXPECT_EQ(0, m.fake.sleeps.load());  // no coarse sleep of whole milliseconds
    }
    checkLength = savedCheck;
}

TEST(PageStateMachine, PageChangesCostNoStep) {
    // Through the worker's loop on a text of many short pages: the ticks between the last
    // step of a page and the first of the next (end of the hold, request, preparation) run
    // between two due steps, so every step follows the one before by one period.
    struct Case {
        const char* what;
        int32_t effect;
        uint16_t interval;
    };
    const Case cases[] = {
        {"MoveLeft, 10 ms", 2, 10}, {"MoveLeft, 17 ms", 2, 17}, {"MoveUp at Delay 0, 10 ms", 1, 10},
        {"MoveUp at Delay 0, 33 ms", 1, 33},
    };
    const int32_t savedCheck = checkLength.load();
    checkLength = 1001;
    TempDir dir;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\r\n";
    const std::string path = dir.write("pages.txt", text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        ASSERT_EQ(1, setParamValue(m.settings, QEL_PARAM_TEXT_FILE_NAME, path.c_str()));
        m.settings.setTransitionIn(c.effect);
        m.settings.setDelay(0);
        m.p.frameInterval = c.interval;
        m.p.TExtDataProcess(1);
        m.p.needNewPage = 1;
        m.p.pageState = PageState::Requesting;
        std::vector<uint64_t> shown;
        m.fake.onPresent = [&] {
            shown.push_back(m.fake.micros.load());
            if (m.fake.renders >= 4) m.p.loopFlag = 0;
        };
        Playback::Disp(&m.p);
        ASSERT_GE(m.fake.renders.load(), 4);  // three page changes
        ASSERT_GE(shown.size(), 10u);
        for (size_t i = 1; i < shown.size(); ++i)
            ASSERT_EQ(StepSchedule::periodOf(c.interval), shown[i] - shown[i - 1]) << "step " << i;
    }
    checkLength = savedCheck;
}

// Ticks until the machine reaches the state; the tick index at which it got there, or -1.
int ticksUntil(Machine& m, PageState target, int limit) {
    for (int i = 0; i < limit; ++i) {
        m.tick();
        if (m.p.pageState == target) return i;
    }
    return -1;
}

TEST(PageStateMachine, HoldTiming) {
    struct Case {
        const char* what;
        int32_t effect;
        int32_t delay;
        uint32_t start;    // clock at the first tick, which is also the loop start
        int enteredTick;   // tick of the last transition step (interval 1: first step at tick 1)
        int holdOverTick;  // tick that moves from holding to requesting
    };
    const Case cases[] = {
        {"Instant, Delay 3", 0, 3, 1000, 1, 301},
        // From 3 s before the wrap: the hold runs from 2,990 ms before it to 10 ms after.
        {"Instant, Delay 3, clock wraps during the hold", 0, 3, 0u - 3000u, 1, 301},
        {"Instant, Delay 5, clock wraps early in the hold", 0, 5, 0u - 300u, 1, 501},
        {"18-row wipe, hold timed from its last step", 3, 1, 5000, 18, 118},
        {"Delay 0", 0, 0, 1000, 1, 2},
        {"negative Delay", 0, -2, 1000, 1, 2},
        {"MoveLeft ignores Delay", 2, 3, 1000, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.fake.now = c.start;
        m.p.lastStepTime = c.start;
        m.settings.setTransitionIn(c.effect);
        m.settings.setDelay(c.delay);
        m.p.cursor.moveLeftSteps = 1;
        m.p.pageState = PageState::Entering;

        const int entered = ticksUntil(m, PageState::Holding, 1000);
        EXPECT_EQ(c.enteredTick, entered);
        const int requested = ticksUntil(m, PageState::Requesting, 1000);
        ASSERT_GE(requested, 0);
        EXPECT_EQ(c.holdOverTick, entered + 1 + requested);

        // The request follows on the next tick (at once for MoveLeft), and the tick after
        // that prepares the next page: none here, so the machine closes, and its closing
        // step being long due, finishes in that same tick.
        if (c.effect != 2) {
            EXPECT_EQ(0, m.p.needNewPage);
            m.tick();
        }
        EXPECT_EQ(1, m.p.needNewPage);
        const int32_t stepBefore = m.p.transitionStep;
        m.tick();
        EXPECT_EQ(0, m.p.needNewPage);
        EXPECT_EQ(PageState::Finished, m.p.pageState);
        EXPECT_EQ(0, stepBefore);
    }
}

TEST(PageStateMachine, StepPace) {
    struct Case {
        uint16_t interval;
        uint32_t start;
        int32_t steps;  // after 12 ticks, 10 ms apart, from a loop start at the first tick
    };
    const Case cases[] = {
        // Due times from the loop start: a step falls on the first tick at or after them.
        {0, 1000, 11},   // the shortest period is one tick
        {10, 1000, 11},
        {25, 1000, 4},   // due 25, 50, 75, 100: ticks 30, 50, 80, 100
        {30, 1000, 3},
        {31, 1000, 3},   // due 31, 62, 93: ticks 40, 70, 100
        {30, 0xFFFFFFFFu - 25, 3},  // the tick count wraps between ticks 2 and 3
        {31, 0xFFFFFFFFu - 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + " start " + std::to_string(c.start));
        Machine m;
        m.fake.now = c.start;
        m.p.lastStepTime = c.start;
        m.p.frameInterval = c.interval;
        m.settings.setTransitionIn(4);  // 18 steps: never complete here
        m.p.pageState = PageState::Entering;
        for (int i = 0; i < 12; ++i) m.tick();
        EXPECT_EQ(c.steps, m.p.transitionStep);
        EXPECT_EQ(c.steps, m.fake.presents.load());  // entering presents only with a step
    }
}

TEST(PageStateMachine, IntervalZeroStepsEveryTenMilliseconds) {
    Machine m;
    m.p.frameInterval = 0;
    m.settings.setTransitionIn(4);
    m.p.pageState = PageState::Entering;
    m.lastStepAgo(10);
    // Without time passing one step is made, however many ticks run.
    for (int i = 0; i < kHeight; ++i) m.p.DoProcess();
    EXPECT_EQ(1, m.fake.presents.load());
    // Each 10 ms tick then makes one: the page is in after its 18 steps.
    for (int i = 1; i < kHeight; ++i) m.tick();
    EXPECT_EQ(PageState::Entering, m.p.pageState);
    m.tick();
    EXPECT_EQ(PageState::Holding, m.p.pageState);
    EXPECT_EQ(kHeight, m.fake.presents.load());
}

TEST(PageStateMachine, PauseDuringHoldThenResume) {
    Machine m;
    m.settings.setDelay(3);
    m.p.pageState = PageState::Holding;
    for (int i = 0; i < 100; ++i) m.tick();  // 1 s of the hold
    ASSERT_EQ(PageState::Holding, m.p.pageState);
    const int presented = m.fake.presents;

    m.p.runState = RunState::Paused;
    for (int i = 0; i < 1000; ++i) m.tick();  // 10 s paused
    EXPECT_EQ(PageState::Holding, m.p.pageState);
    EXPECT_EQ(presented, m.fake.presents.load());

    m.p.runState = RunState::Running;
    m.tick();
    EXPECT_EQ(PageState::Requesting, m.p.pageState);
    EXPECT_EQ(presented + 1, m.fake.presents.load());
}

TEST(PageStateMachine, FailedPresentationIsLoggedOnceAndEndsThePlayback) {
    LogCapture log;
    Machine m;
    m.fake.throwOnPresent = true;
    m.p.pageState = PageState::Holding;
    m.p.DoProcess();
    EXPECT_EQ(0, m.p.loopFlag.load());
    EXPECT_EQ(1, log.count("DoProcess"));
    EXPECT_EQ(0, log.count("DrswTextData"));
}

TEST(PageStateMachine, FailedRenderingGoesOnWithThePage) {
    // Needs a layout that finds a page in a file of a few short lines.
    LogCapture log;
    TempDir dir;
    Machine m;
    const std::string path = dir.write("lines.txt", "first line\r\nsecond line\r\n");
    ASSERT_EQ(1, setParamValue(m.settings, QEL_PARAM_TEXT_FILE_NAME, path.c_str()));
    m.p.TExtDataProcess(1);
    if (!m.p.NextPage()) GTEST_SKIP() << "the page layout is not in this build";
    m.p.TExtDataProcess(1);

    m.fake.throwOnRender = true;
    m.settings.setTransitionIn(0);
    m.p.needNewPage = 1;
    m.p.pageState = PageState::Requesting;
    m.lastStepAgo(1000);
    const std::vector<Pixel> page(m.layers.page(), m.layers.page() + kWidth * kHeight);
    m.p.DoProcess();
    // The page counts as ready: it enters at once, in the same tick.
    EXPECT_EQ(PageState::Holding, m.p.pageState);
    EXPECT_EQ(0, m.p.needNewPage);
    EXPECT_EQ(page, m.text());
    EXPECT_EQ(1, m.fake.presents.load());
    EXPECT_EQ(1, log.count("DrswTextData"));
    EXPECT_EQ(1, m.p.loopFlag.load());
}

}  // namespace
}  // namespace qel
