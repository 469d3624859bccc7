// Bit masks widened by the round pen and moved right and down, against the rules worked out
// pixel by pixel: a pixel is in the outline when its centre lies within n + 1/2 of a set
// pixel's centre; what falls outside the plane is dropped.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/OutlineMask.h"

namespace qel {
namespace {

struct Point {
    int32_t x, y;
};

bool withinPen(int32_t dx, int32_t dy, int32_t n) {
    const double reach = n + 0.5;
    return static_cast<double>(dx) * dx + static_cast<double>(dy) * dy <= reach * reach;
}

// Every pixel of a plane of width x height that the rule puts in the widened mask.
std::vector<bool> widenedByRule(const std::vector<Point>& set, int32_t width, int32_t height, int32_t n) {
    std::vector<bool> out(static_cast<size_t>(width) * height, false);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            for (const Point& p : set)
                if (withinPen(x - p.x, y - p.y, n)) out[static_cast<size_t>(y) * width + x] = true;
    return out;
}

BitPlane planeOf(const std::vector<Point>& set, int32_t width, int32_t height) {
    BitPlane plane(width, height);
    for (const Point& p : set) plane.set(p.x, p.y);
    return plane;
}

// No bit beyond the width is ever set, in any row.
bool tailsClear(const BitPlane& plane) {
    for (int32_t y = 0; y < plane.height(); ++y)
        if (plane.words() > 0 && (plane.row(y)[plane.words() - 1] & ~plane.lastWordMask()) != 0)
            return false;
    return true;
}

::testing::AssertionResult samePlane(const BitPlane& got, const std::vector<bool>& want) {
    for (int32_t y = 0; y < got.height(); ++y)
        for (int32_t x = 0; x < got.width(); ++x)
            if (got.at(x, y) != want[static_cast<size_t>(y) * got.width() + x])
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << (got.at(x, y) ? "set" : "clear");
    if (!tailsClear(got)) return ::testing::AssertionFailure() << "bits beyond the width are set";
    return ::testing::AssertionSuccess();
}

TEST(OutlineMask, OnePixelWidenedByEveryWidth) {
    // The pen's size across, row by row from its centre, for the widths that are easy to
    // check by eye: 1 is the 3 x 3 square, 2 the 5 x 5 without its corners.
    const int32_t across[9] = {1, 9, 21, 37, 69, 97, 137, 177, 225};
    for (int32_t n = 0; n <= 8; ++n) {
        SCOPED_TRACE("width " + std::to_string(n));
        const std::vector<Point> one = {{20, 20}};
        BitPlane out;
        widenRound(planeOf(one, 41, 41), n, out);
        EXPECT_TRUE(samePlane(out, widenedByRule(one, 41, 41, n)));
        int32_t count = 0;
        for (int32_t y = 0; y < 41; ++y)
            for (int32_t x = 0; x < 41; ++x) count += out.at(x, y);
        EXPECT_EQ(across[n], count);
    }
}

TEST(OutlineMask, WidenedAtTheEdgesAndAcrossWords) {
    struct Case {
        const char* what;
        int32_t width, height;
        std::vector<Point> set;
    } const cases[] = {
        {"corners", 70, 12, {{0, 0}, {69, 11}, {69, 0}, {0, 11}}},
        {"around a word boundary", 130, 9, {{63, 4}, {64, 4}, {127, 0}, {128, 8}}},
        {"a plane of one word exactly", 64, 5, {{63, 2}, {0, 2}}},
        {"narrower than the pen", 3, 3, {{1, 1}}},
        {"a plane one row high", 100, 1, {{50, 0}}},
        {"a row of text-like runs", 150, 20,
         {{3, 5}, {4, 5}, {5, 5}, {5, 6}, {5, 7}, {60, 10}, {61, 11}, {62, 12}, {66, 12},
          {100, 19}, {149, 3}, {148, 4}, {140, 0}}},
    };
    for (const Case& c : cases) {
        for (int32_t n = 0; n <= 8; ++n) {
            SCOPED_TRACE(std::string(c.what) + ", width " + std::to_string(n));
            BitPlane out;
            widenRound(planeOf(c.set, c.width, c.height), n, out);
            ASSERT_EQ(c.width, out.width());
            ASSERT_EQ(c.height, out.height());
            EXPECT_TRUE(samePlane(out, widenedByRule(c.set, c.width, c.height, n)));
        }
    }
}

TEST(OutlineMask, MovedRightAndDown) {
    const std::vector<Point> set = {{0, 0}, {10, 3}, {63, 5}, {64, 6}, {120, 2}, {129, 9}, {5, 9}};
    const int32_t width = 130, height = 10;
    for (int32_t n = 0; n <= 8; ++n) {
        SCOPED_TRACE("by " + std::to_string(n));
        BitPlane out;
        shiftRightDown(planeOf(set, width, height), n, out);
        std::vector<bool> want(static_cast<size_t>(width) * height, false);
        for (const Point& p : set)
            if (p.x + n < width && p.y + n < height)
                want[static_cast<size_t>(p.y + n) * width + p.x + n] = true;
        EXPECT_TRUE(samePlane(out, want));
    }
    BitPlane out;
    shiftRightDown(planeOf(set, 5, 5), 6, out);  // further than the plane is wide
    EXPECT_TRUE(samePlane(out, std::vector<bool>(25, false)));
}

TEST(OutlineMask, EmptyPlanes) {
    for (const Point size : {Point{0, 0}, Point{0, 5}, Point{5, 0}}) {
        BitPlane out;
        widenRound(BitPlane(size.x, size.y), 3, out);
        EXPECT_EQ(0u, out.words() * static_cast<size_t>(out.height()));
        shiftRightDown(BitPlane(size.x, size.y), 3, out);
        EXPECT_EQ(0u, out.words() * static_cast<size_t>(out.height()));
    }
    BitPlane blank;
    widenRound(BitPlane(90, 7), 8, blank);
    EXPECT_TRUE(samePlane(blank, std::vector<bool>(90 * 7, false)));
}

}  // namespace
}  // namespace qel
