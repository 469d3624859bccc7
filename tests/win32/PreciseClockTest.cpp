// The product's microsecond clock and its waits on a waitable timer, against the kernel's
// own clocks. Bounds are generous: the machine is shared.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "engine/Services.h"
#include "platform/WaitableTimer.h"

namespace qeltest {
namespace {

TEST(PreciseClock, MicrosecondsKeepPaceWithTheTickCount) {
    qel::PlatformServices& s = qel::defaultServices();
    const uint64_t us0 = s.microseconds();
    const DWORD ms0 = GetTickCount();
    Sleep(300);
    const int64_t us = static_cast<int64_t>(s.microseconds() - us0);
    const DWORD ms = GetTickCount() - ms0;
    EXPECT_GE(us, 290000);
    // The tick count moves in steps of up to 16 ms.
    EXPECT_NEAR(static_cast<double>(ms), us / 1000.0, 40.0);
}

TEST(PreciseClock, SleeperReturnsOnceDueHasPassed) {
    qel::PlatformServices& s = qel::defaultServices();
    const auto sleeper = s.createSleeper();
    for (const int64_t ahead : {-5000, 0, 300, 2500, 9700, 16600}) {
        SCOPED_TRACE("due in " + std::to_string(ahead) + " us");
        const uint64_t start = s.microseconds();
        sleeper->sleepUntil(start + static_cast<uint64_t>(ahead));
        const int64_t took = static_cast<int64_t>(s.microseconds() - start);
        EXPECT_GE(took, ahead);
        EXPECT_LT(took, (ahead > 0 ? ahead : 0) + 100000);
    }
}

TEST(PreciseClock, TimerWaitsAtLeastItsTime) {
    qel::WaitableTimer timer;
    ASSERT_TRUE(timer);
    std::printf("waitable timer of high resolution: %s\n", timer.highResolution() ? "yes" : "no");
    qel::PlatformServices& s = qel::defaultServices();
    const uint64_t start = s.microseconds();
    ASSERT_TRUE(timer.wait(4000));
    const int64_t took = static_cast<int64_t>(s.microseconds() - start);
    EXPECT_GE(took, 3900);  // the counter and the timer's clock may differ by a hair
    EXPECT_LT(took, 200000);
}

}  // namespace
}  // namespace qeltest
