// The wait for a file that another program holds, on a millisecond clock that wraps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/File.h"
#include "platform/SharingWait.h"

namespace qel {
namespace {

constexpr uint32_t kPause = 10;

struct WaitResult {
    bool opened;
    uint32_t waited;  // milliseconds on the clock, modulo 2^32
    int tries;
};

// One wait from clock reading `start`; the holder lets go after releaseMs (0: never), or
// the open fails for another reason on try failAt (0: never).
WaitResult waitFrom(uint32_t& clock, uint32_t releaseMs, int failAt = 0) {
    const uint32_t start = clock;
    int tries = 0;
    const auto attempt = [&] {
        ++tries;
        if (failAt && tries == failAt) return OpenAttempt::Failed;
        if (releaseMs && static_cast<uint32_t>(clock - start) >= releaseMs)
            return OpenAttempt::Opened;
        return OpenAttempt::Refused;
    };
    const bool opened = openWhileRefused(
        attempt, [&] { return clock; }, [&](uint32_t ms) { clock += ms; },
        kSharingWaitMilliseconds, kPause);
    return {opened, clock - start, tries};
}

TEST(SharingWait, EndsAfterItsLimitAcrossTheClockWrap) {
    struct Case {
        const char* what;
        uint32_t start;
        uint32_t releaseMs;
        int failAt;
        bool opened;
        uint32_t waited;
    };
    const Case cases[] = {
        {"held throughout", 1000, 0, 0, false, kSharingWaitMilliseconds},
        {"held throughout, the clock wraps in the middle", 0u - 250u, 0, 0, false,
         kSharingWaitMilliseconds},
        {"held throughout, from the last millisecond before the wrap", 0u - 1u, 0, 0, false,
         kSharingWaitMilliseconds},
        {"let go after 200 ms, the clock wraps before", 0u - 100u, 200, 0, true, 200},
        {"another failure ends the wait at once", 0u - 5u, 0, 3, false, 2 * kPause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t clock = c.start;
        const WaitResult r = waitFrom(clock, c.releaseMs, c.failAt);
        EXPECT_EQ(c.opened, r.opened);
        EXPECT_EQ(c.waited, r.waited);
    }
}

TEST(SharingWait, WaitsOneAfterAnotherFromThreeSecondsBeforeTheWrap) {
    // Page after page finds the text held: every wait lasts its half second, none ends
    // early or hangs as the clock passes 2^32.
    uint32_t clock = 0u - 3000u;
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE("wait " + std::to_string(i) + " from " + std::to_string(clock));
        const WaitResult r = waitFrom(clock, 0);
        EXPECT_FALSE(r.opened);
        EXPECT_EQ(kSharingWaitMilliseconds, r.waited);
        EXPECT_EQ(static_cast<int>(kSharingWaitMilliseconds / kPause) + 1, r.tries);
    }
    EXPECT_EQ(3000u, clock);  // 6 s later: the sequence crossed the wrap
}

}  // namespace
}  // namespace qel
