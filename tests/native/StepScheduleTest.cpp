// The step schedule driven as the worker drives it, through the clock seam: the fake's
// microsecond clock and its waits, or the default clock made from a millisecond tick count.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/StepSchedule.h"
#include "tests/native/FakeServices.h"

namespace qel {
namespace {

constexpr uint64_t kMs = 1000;
constexpr uint64_t kThreeSecondsBeforeWrap = 0 - 3000 * kMs;  // of the microsecond clock

// The fake's tick count as the only clock: the seam's default microseconds (the pacing
// clock carried past its wrap) and its default waits of whole milliseconds.
class TickCountServices : public FakeServices {
public:
    uint64_t microseconds() override { return PlatformServices::microseconds(); }
    std::unique_ptr<PreciseSleeper> createSleeper() override {
        return PlatformServices::createSleeper();
    }
};

// What a worker loop did: the clock at each step and at the start of each tick.
struct Trace {
    std::vector<uint64_t> steps;
    std::vector<uint64_t> ticks;
    std::vector<uint64_t> stepWakes;  // the times of the waits taken as a step's (precise)
    size_t tickWakes = 0;             // waits for a tick, or none
};

// How one simulated tick behaves.
struct TickPlan {
    bool wantsStep = true;   // the state machine takes a due step
    bool movedOn = false;    // the tick changed the page state
    uint64_t work = 0;       // microseconds the tick takes
    bool stepMovesOn = false;  // a step made in the tick changes the page state (its last)
};

// Runs the worker's loop until `steps` steps were made or maxTicks ticks ran; plan says what
// each tick does, given the number of steps made before it.
Trace runWorker(PlatformServices& services, uint32_t interval, size_t steps,
                const std::function<TickPlan(size_t stepsBefore)>& plan = nullptr,
                const std::function<void(uint64_t)>& advance = nullptr,
                size_t maxTicks = 100000) {
    Trace trace;
    StepSchedule schedule;
    schedule.start(services.microseconds());
    const auto sleeper = services.createSleeper();
    while (trace.steps.size() < steps && trace.ticks.size() < maxTicks) {
        const uint64_t began = services.microseconds();
        trace.ticks.push_back(began);
        schedule.beginTick(began);
        const TickPlan p = plan ? plan(trace.steps.size()) : TickPlan{};
        bool movedOn = p.movedOn;
        if (p.wantsStep && schedule.stepDue(interval)) {
            trace.steps.push_back(began);
            schedule.stepMade(interval);
            movedOn = movedOn || p.stepMovesOn;
        }
        if (p.work && advance) advance(p.work);
        const uint64_t now = services.microseconds();
        const uint64_t wake = schedule.wakeAfterTick(interval, movedOn, now);
        if (schedule.wakesForStep(interval, movedOn, now)) {
            trace.stepWakes.push_back(wake);
            sleeper->sleepUntilStep(wake);
        } else {
            ++trace.tickWakes;
            sleeper->sleepUntil(wake);
        }
    }
    return trace;
}

TEST(StepSchedule, StepsFallDueOnePeriodAfterThePreviousDueTime) {
    struct Case {
        uint32_t interval;
        uint64_t period;  // microseconds between steps
    };
    // Below one tick a step still comes every 10 ms; above, at the interval itself, also
    // when it is no multiple of the tick.
    const Case cases[] = {{0, 10 * kMs},  {1, 10 * kMs},  {9, 10 * kMs},  {10, 10 * kMs},
                          {16, 16 * kMs}, {17, 17 * kMs}, {20, 20 * kMs}, {33, 33 * kMs},
                          {40, 40 * kMs}};
    struct Clock {
        const char* what;
        bool tickCount;     // the default clock made of the tick count
        uint64_t micros;    // the fake's microsecond clock at the start
        uint32_t now;       // its tick count at the start
    };
    const Clock clocks[] = {
        {"microsecond clock", false, 5000 * kMs, 1000},
        {"microsecond clock from 3 s before its wrap", false, kThreeSecondsBeforeWrap, 1000},
        {"tick count from 3 s before its wrap", true, 0, 0u - 3000u},
    };
    for (const Clock& clock : clocks) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(clock.what) + ", interval " + std::to_string(c.interval));
            TickCountServices millis;
            FakeServices micros;
            FakeServices& fake = clock.tickCount ? millis : micros;
            fake.micros = clock.micros;
            fake.now = clock.now;
            const uint64_t start = fake.microseconds();
            // Long enough to cross the wrap: at least 3.5 s.
            const size_t steps = static_cast<size_t>(3500 * kMs / c.period) + 1;
            const Trace t = runWorker(fake, c.interval, steps);
            ASSERT_EQ(steps, t.steps.size());
            for (size_t k = 0; k < steps; ++k)
                ASSERT_EQ(start + (k + 1) * c.period, t.steps[k]) << "step " << k;
            // The ticks go on between the steps: never more than one tick apart.
            for (size_t i = 1; i < t.ticks.size(); ++i)
                ASSERT_LE(microsecondsBetween(t.ticks[i - 1], t.ticks[i]),
                          static_cast<int64_t>(StepSchedule::kTickMicroseconds));
        }
    }
}

TEST(StepSchedule, NoDriftOverTenThousandStepsWithLateWakes) {
    for (const uint32_t interval : {10u, 16u, 17u, 33u}) {
        SCOPED_TRACE("interval " + std::to_string(interval));
        FakeServices fake;
        // Every wait ends up to 4 ms late, and every tick takes 0.3 ms.
        uint32_t seed = 12345;
        fake.wakeLate = [&](uint64_t) {
            seed = seed * 1103515245u + 12345u;
            return uint64_t{(seed >> 8) % (4 * kMs)};
        };
        const uint64_t start = fake.microseconds();
        const uint64_t period = StepSchedule::periodOf(interval);
        const Trace t = runWorker(
            fake, interval, 10000, [](size_t) { return TickPlan{true, false, 300}; },
            [&](uint64_t us) { fake.advance(us); });
        ASSERT_EQ(10000u, t.steps.size());
        for (size_t k = 0; k < t.steps.size(); ++k) {
            // Each step within the lateness of its own due time, never pushed by the ones
            // before it (a tick that falls just before the due time may take it early).
            const int64_t late = microsecondsBetween(start + (k + 1) * period, t.steps[k]);
            ASSERT_GE(late, -static_cast<int64_t>(StepSchedule::kEarlyMicroseconds)) << "step " << k;
            ASSERT_LT(late, static_cast<int64_t>(4 * kMs + 300)) << "step " << k;
        }
        // Steps made = time passed / period, within one.
        const uint64_t elapsed = t.steps.back() - start;
        EXPECT_NEAR(10000.0, static_cast<double>(elapsed) / static_cast<double>(period), 1.0);
    }
}

TEST(StepSchedule, LateStepIsFollowedByTheNextOnTimeWithoutABurst) {
    struct Case {
        const char* what;
        uint64_t late;         // how late the wake for the fifth step comes
        uint64_t nextGap;      // from the late step to the next one
    };
    constexpr uint64_t P = 20 * kMs;
    const Case cases[] = {
        {"1 ms late", 1 * kMs, P - 1 * kMs},
        {"15 ms late", 15 * kMs, P - 15 * kMs},
        {"just under a period late", P - 100, 100},
        // A period or more: its place is lost; the next comes a period after it.
        {"a period late", P, P},
        {"2.5 periods late", 50 * kMs, P},
        {"10 s late (a pause)", 10000 * kMs, P},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServices fake;
        const uint64_t start = fake.microseconds();
        const uint64_t fifthDue = start + 5 * P;
        fake.wakeLate = [&](uint64_t due) { return due == fifthDue ? c.late : 0; };
        const Trace t = runWorker(fake, 20, 20);
        ASSERT_EQ(20u, t.steps.size());
        EXPECT_EQ(fifthDue + c.late, t.steps[4]);
        EXPECT_EQ(c.nextGap, t.steps[5] - t.steps[4]);
        // From there on, every step a period after the one before: no burst, no drift.
        for (size_t k = 6; k < t.steps.size(); ++k) ASSERT_EQ(P, t.steps[k] - t.steps[k - 1]);
        // Steps before the late one were on time too.
        for (size_t k = 0; k < 4; ++k) ASSERT_EQ(start + (k + 1) * P, t.steps[k]);
    }
}

TEST(StepSchedule, TicksBetweenSteps) {
    struct Case {
        const char* what;
        TickPlan plan;
        uint64_t tickGap;  // between the starts of two ticks
    };
    const Case cases[] = {
        // A due step that the state machine does not want (a held page, a pause) never
        // makes the worker spin: it ticks every 10 ms.
        {"steps not wanted", {false, false, 0}, 10 * kMs},
        {"steps not wanted, 4 ms ticks", {false, false, 4 * kMs}, 10 * kMs},
        // A tick that overruns the next tick's time is followed after the shortest sleep.
        {"steps not wanted, 25 ms ticks", {false, false, 25 * kMs}, 26 * kMs},
        // A tick that moved the page state on is followed at once.
        {"moved on", {false, true, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServices fake;
        const Trace t = runWorker(
            fake, 40, 1, [&](size_t) { return c.plan; }, [&](uint64_t us) { fake.advance(us); },
            100);
        ASSERT_GE(t.ticks.size(), 100u);
        // From the tick after the first step fell due (which wakes once more for it: the
        // schedule cannot know that it is not wanted until a tick has passed it by).
        for (size_t i = 4; i < 100; ++i) ASSERT_EQ(c.tickGap, t.ticks[i] - t.ticks[i - 1]);
    }
}

// A page change as the worker is to run it: after the page's last step, the end of a zero
// hold, the request and the preparation are ticks that move the state on, each followed at
// once by the next; the first step of the next page then comes at its due time.
TEST(StepSchedule, PageChangeTicksRunBetweenTwoSteps) {
    struct Case {
        uint32_t interval;
        uint64_t preparation;  // microseconds the preparing tick takes
        uint64_t gap;          // from the page's last step to the next page's first
        uint64_t gapAfter;     // from that one to the next
    };
    const Case cases[] = {
        {10, 4 * kMs, 10 * kMs, 10 * kMs},
        {16, 5 * kMs, 16 * kMs, 16 * kMs},
        {17, 0, 17 * kMs, 17 * kMs},
        // A preparation longer than a period makes that one step late, not the next.
        {16, 25 * kMs, 25 * kMs, 7 * kMs},
        {33, 25 * kMs, 33 * kMs, 33 * kMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + std::to_string(c.interval) + ", preparation " +
                     std::to_string(c.preparation));
        FakeServices fake;
        constexpr size_t kPageSteps = 5;
        int changeTicks = 0;  // of the page change under way
        const Trace t = runWorker(
            fake, c.interval, 2 * kPageSteps + 2,
            [&](size_t before) {
                if (before == kPageSteps && changeTicks < 3) {
                    // Hold end, request, preparation (which takes its time at the start of
                    // the tick, after the tick's clock was read).
                    ++changeTicks;
                    return TickPlan{false, true, changeTicks == 3 ? c.preparation : 0};
                }
                TickPlan step;
                step.stepMovesOn = before == kPageSteps - 1;  // the page's last step
                return step;
            },
            [&](uint64_t us) { fake.advance(us); });
        ASSERT_EQ(2 * kPageSteps + 2, t.steps.size());
        EXPECT_EQ(3, changeTicks);
        EXPECT_EQ(c.gap, t.steps[kPageSteps] - t.steps[kPageSteps - 1]);
        EXPECT_EQ(c.gapAfter, t.steps[kPageSteps + 1] - t.steps[kPageSteps]);
    }
}

// Only the wait for a due step is a precise one (which may end busily); a held page, a pause
// and the ticks between steps wait plainly.
TEST(StepSchedule, OnlyWaitsForADueStepArePrecise) {
    struct Case {
        const char* what;
        uint32_t interval;
        TickPlan plan;
        size_t stepWakesPerStep;  // precise waits per step made
        size_t tickWakesPerStep;  // plain waits per step made
    };
    const Case cases[] = {
        {"moving at 10 ms", 10, {}, 1, 0},
        {"moving at 17 ms: a tick at 10 between", 17, {}, 1, 1},
        {"moving at 40 ms: ticks at 10, 20, 30 between", 40, {}, 1, 3},
        {"moving, 3 ms a tick", 16, {true, false, 3 * kMs}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServices fake;
        const uint64_t start = fake.microseconds();
        const uint64_t period = StepSchedule::periodOf(c.interval);
        const Trace t = runWorker(
            fake, c.interval, 50, [&](size_t) { return c.plan; },
            [&](uint64_t us) { fake.advance(us); });
        ASSERT_EQ(50u, t.steps.size());
        ASSERT_GE(t.stepWakes.size(), 50u);
        for (size_t k = 0; k < 50; ++k) ASSERT_EQ(start + (k + 1) * period, t.stepWakes[k]);
        // The first tick, at the start, and the last, after the 50th step, wait once more.
        EXPECT_NEAR(50.0 * c.stepWakesPerStep, t.stepWakes.size(), 1.0);
        EXPECT_NEAR(50.0 * c.tickWakesPerStep, t.tickWakes, 1.0);
    }
    struct Still {
        const char* what;
        TickPlan plan;
    };
    // A held page or a pause (no step wanted), and ticks that move the page state on.
    const Still stills[] = {{"held", {false, false, 0}}, {"moving on", {false, true, 0}}};
    for (const Still& s : stills) {
        SCOPED_TRACE(s.what);
        FakeServices fake;
        const Trace t = runWorker(
            fake, 10, 1, [&](size_t) { return s.plan; }, [&](uint64_t us) { fake.advance(us); },
            500);
        ASSERT_EQ(500u, t.ticks.size());
        // The first step's due time is waited for once, before the schedule knows it is
        // not wanted; never again after that.
        EXPECT_LE(t.stepWakes.size(), 1u);
        EXPECT_GE(t.tickWakes, 499u);
    }
}

TEST(StepSchedule, IntervalChangesTakeEffectAtTheNextStep) {
    StepSchedule s;
    s.start(1000 * kMs);
    s.beginTick(1040 * kMs);
    ASSERT_TRUE(s.stepDue(40));
    s.stepMade(40);
    EXPECT_EQ(1080 * kMs, s.nextDue(40));
    // The host shortens the interval: the next step is due a new period after the last due.
    EXPECT_EQ(1050 * kMs, s.nextDue(10));
    s.beginTick(1050 * kMs);
    EXPECT_TRUE(s.stepDue(10));
    EXPECT_FALSE(s.stepDue(40));
    // A wake a little early still takes the step, one earlier than that does not.
    s.beginTick(1050 * kMs - StepSchedule::kEarlyMicroseconds);
    EXPECT_TRUE(s.stepDue(10));
    s.beginTick(1050 * kMs - StepSchedule::kEarlyMicroseconds - 1);
    EXPECT_FALSE(s.stepDue(10));
}

}  // namespace
}  // namespace qel
