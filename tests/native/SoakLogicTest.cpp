/*
 * Checks the arithmetic of a soak run on made-up data, with no playback. Timed samples go into the
 * slope calculation, which must tell steady growth from a single jump; frame colours go into a
 * page counter, which must find the pages that were never seen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/shared/PageSequence.h"
#include "tests/shared/Trend.h"

namespace {

using qeltest::PageSequence;
using qeltest::TrendPoint;

// Times start at one interval, not at zero: 4 samples every 15 give 15, 30, 45 and 60 seconds.
std::vector<TrendPoint> series(int samples, double every, double (*value)(double)) {
    std::vector<TrendPoint> points;
    for (int i = 1; i <= samples; ++i) points.push_back({i * every, value(i * every)});
    return points;
}

// Growth of 1 a second is 3600 an hour, however long the series. A single jump must give 0: with
// the step at 300 s, 4 samples read 1000 and 56 read 4000, where a least-squares line would report
// growth.
TEST(SoakTrend, SlopeFollowsGrowthAndIgnoresOneStep) {
    struct Case {
        const char* name;
        int samples;
        double every;
        double (*value)(double);
        double perHour;
        double tolerance;
    } cases[] = {
        {"flat", 60, 60, [](double) { return 1000.0; }, 0, 1e-9},
        {"linear leak, an hour", 60, 60, [](double s) { return 1000 + s; }, 3600, 1e-6},
        {"linear leak, a minute", 4, 15, [](double s) { return 1000 + s; }, 3600, 1e-6},
        {"one step early", 60, 60, [](double s) { return s < 300 ? 1000.0 : 4000.0; }, 0, 1e-9},
        {"one step late", 60, 60, [](double s) { return s < 3400 ? 1000.0 : 4000.0; }, 0, 1e-9},
        {"shrinking", 10, 60, [](double s) { return 5000 - s; }, -3600, 1e-6},
        {"leak under noise", 60, 60,
         [](double s) { return 1000 + s + 50 * std::sin(s); }, 3600, 400},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(qeltest::slopePerHour(series(c.samples, c.every, c.value)), c.perHour,
                    c.tolerance)
            << c.name;
}

TEST(SoakTrend, FewSamplesAndSecondHalf) {
    EXPECT_EQ(qeltest::slopePerHour({}), 0);
    EXPECT_EQ(qeltest::slopePerHour({{10, 5}}), 0);
    // Two samples at the same time leave no time span to divide by, so 0 is expected here too.
    EXPECT_EQ(qeltest::slopePerHour({{10, 5}, {10, 9}}), 0);
    const auto half = qeltest::secondHalf({{15, 1}, {30, 2}, {45, 3}, {60, 4}});
    // Half of the last time, 60, is 30, and the sample exactly there is kept.
    ASSERT_EQ(half.size(), 3u);
    EXPECT_EQ(half.front().seconds, 30);
}

TEST(SoakPageSequence, CountsShownAndMissingPages) {
    struct Case {
        const char* name;
        std::vector<int> colours;  // -2 ends the playback
        long long shown, missing, playbacks;
    } cases[] = {
        {"every page once, frames repeated", {0, 0, 1, 2, 2, 0, 1, -2}, 5, 0, 1},
        {"no page colour in some frames", {0, -1, 1, -1, 2, 0, 1, -2}, 5, 0, 1},
        {"one page skipped", {0, 2, 0, 1, -2}, 4, 1, 1},
        {"playback ended early", {0, 1, 2, -2}, 3, 2, 1},
        {"two playbacks", {0, 1, 2, 0, 1, -2, 0, 1, 2, 0, 1, -2}, 10, 0, 2},
    };
    for (const Case& c : cases) {
        // Five pages a playback in three repeating colours: 0, 1, 2, 0, 1. A 2 straight after 0
        // means one page missed; an end after 0, 1, 2 leaves two missing.
        PageSequence pages(5, 3);
        for (int colour : c.colours) {
            if (colour == -2)
                pages.playbackEnded();
            else
                pages.frame(colour);
        }
        EXPECT_EQ(pages.shown(), c.shown) << c.name;
        EXPECT_EQ(pages.missing(), c.missing) << c.name;
        EXPECT_EQ(pages.playbacks(), c.playbacks) << c.name;
    }
}

}  // namespace
