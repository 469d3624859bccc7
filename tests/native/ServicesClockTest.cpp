// The defaults of the services seam: the microsecond clock made of the pacing clock, and
// waits of whole milliseconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/native/FakeServices.h"

namespace qel {
namespace {

// A platform with nothing but a millisecond clock that the test moves.
class TickCountOnly : public FakeServices {
public:
    uint64_t microseconds() override { return PlatformServices::microseconds(); }
    std::unique_ptr<PreciseSleeper> createSleeper() override {
        return PlatformServices::createSleeper();
    }
};

TEST(ServicesClock, DefaultMicrosecondsCarryOnAcrossTheTickCountWrap) {
    TickCountOnly s;
    s.now = 0u - 3000u;
    const uint64_t first = s.microseconds();
    EXPECT_EQ(uint64_t{0u - 3000u} * 1000, first);
    // Readings every 700 ms for 7 s: through the wrap the clock goes on rising evenly.
    for (int i = 1; i <= 10; ++i) {
        s.now += 700;
        EXPECT_EQ(first + uint64_t(i) * 700000, s.microseconds()) << "reading " << i;
    }
    // A reading older than one already counted (another thread, a moment before) is
    // taken for the same moment, not for one 49 days later.
    s.now -= 5;
    EXPECT_EQ(first + 7000000, s.microseconds());
    s.now += 6;
    EXPECT_EQ(first + 7001000, s.microseconds());
}

TEST(ServicesClock, DefaultSleeperWaitsWholeMillisecondsUntilTheClockHasReachedDue) {
    struct Case {
        const char* what;
        int64_t ahead;  // due - now, microseconds
        uint32_t slept;  // milliseconds
    };
    const Case cases[] = {
        {"due passed", -1500, 0},
        {"due now", 0, 0},
        {"1 us ahead", 1, 1},
        {"16.6 ms ahead", 16600, 17},
        {"exactly 20 ms ahead", 20000, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TickCountOnly s;
        s.now = 0u - 10u;  // the wrap falls in the longer waits
        const uint64_t now = s.microseconds();
        const uint32_t before = s.now;
        s.createSleeper()->sleepUntil(now + static_cast<uint64_t>(c.ahead));
        EXPECT_EQ(c.slept, s.now - before);
        EXPECT_GE(static_cast<int64_t>(s.microseconds() - now), c.ahead);
    }
}

TEST(ServicesClock, FakeWaitsMoveBothClocksTogether) {
    FakeServices s;
    s.micros = 0 - 1800;  // the microsecond clock wraps in the first wait
    s.now = 0u - 1u;
    const auto sleeper = s.createSleeper();
    sleeper->sleepUntil(500);          // 2.3 ms: two milliseconds, 0.3 ms kept
    EXPECT_EQ(500u, s.micros.load());
    EXPECT_EQ(1u, s.now.load());
    sleeper->sleepUntil(1200);         // 0.7 ms: with the 0.3 ms kept, one more millisecond
    EXPECT_EQ(2u, s.now.load());
    sleeper->sleepUntil(100);          // passed: no wait
    EXPECT_EQ(1200u, s.micros.load());
    EXPECT_EQ(2, s.preciseSleeps.load());
}

}  // namespace
}  // namespace qel
