// The cadence of a run of frames: from the times each new frame was seen, the mean, the
// 99th percentile and the largest gap between two, and how many came later than 1.5 times
// the interval after the one before.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qel::bench {

struct GapStats {
    size_t frames = 0;
    double mean = 0, p99 = 0, max = 0;  // milliseconds
    size_t late = 0;
};

inline GapStats gapStats(const std::vector<double>& timesMs, double intervalMs) {
    GapStats s;
    s.frames = timesMs.size();
    if (timesMs.size() < 2) return s;
    std::vector<double> gaps;
    for (size_t i = 1; i < timesMs.size(); ++i) gaps.push_back(timesMs[i] - timesMs[i - 1]);
    s.mean = (timesMs.back() - timesMs.front()) / static_cast<double>(gaps.size());
    for (double g : gaps) s.late += g > 1.5 * intervalMs;
    std::sort(gaps.begin(), gaps.end());
    s.max = gaps.back();
    // The gap that 99 % of gaps do not exceed (nearest rank).
    const size_t rank = (gaps.size() * 99 + 99) / 100;
    s.p99 = gaps[std::min(gaps.size(), std::max<size_t>(rank, 1)) - 1];
    return s;
}

}  // namespace qel::bench
