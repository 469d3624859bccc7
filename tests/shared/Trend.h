// The trend of a figure sampled over a long run: the Theil-Sen slope, the median of the
// slopes between every two samples. One step (a cache filled once, a page committed) moves
// it little, while growth that goes on through the samples shows in full, so a short run and
// a long one give the same verdict on the same behaviour.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qeltest {

struct TrendPoint {
    double seconds;
    double value;
};

// Growth per hour; 0 for fewer than two samples at distinct times.
inline double slopePerHour(const std::vector<TrendPoint>& points) {
    std::vector<double> slopes;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) {
            const double dt = points[j].seconds - points[i].seconds;
            if (dt > 0) slopes.push_back((points[j].value - points[i].value) / dt);
        }
    if (slopes.empty()) return 0;
    const size_t mid = slopes.size() / 2;
    std::nth_element(slopes.begin(), slopes.begin() + mid, slopes.end());
    double median = slopes[mid];
    if (slopes.size() % 2 == 0) {
        const double below = *std::max_element(slopes.begin(), slopes.begin() + mid);
        median = (median + below) / 2;
    }
    return median * 3600.0;
}

// The samples of the run's second half: those taken at or after half its length.
inline std::vector<TrendPoint> secondHalf(const std::vector<TrendPoint>& points) {
    if (points.empty()) return {};
    const double half = points.back().seconds / 2;
    std::vector<TrendPoint> out;
    for (const TrendPoint& p : points)
        if (p.seconds >= half) out.push_back(p);
    return out;
}

}  // namespace qeltest
