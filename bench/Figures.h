// The figures of the performance goals, each a row of one table: what it measures, the
// figure before this work, the goal and what this run measured. Ratios are of times taken
// side by side in this process, interleaved, so that a loaded machine moves both alike.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qel::bench {

struct Options {
    bool smoke = false;  // few repetitions: checks that every figure runs, not its speed
    long xvfbPid = 0;    // the X server whose CPU time counts with the process's (0: none)
    std::string where;   // "native" or "Wine"
};

inline void printRow(const Options& o, const std::string& figure, const std::string& now,
                     const std::string& goal, const std::string& measured) {
    std::printf("| %s | %s | %s | %s | %s |\n", figure.c_str(), o.where.c_str(), now.c_str(),
                goal.c_str(), measured.c_str());
    std::fflush(stdout);
}

inline double millisecondsOf(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of a and b, each run `reps` times per round, rounds interleaved.
struct Pair {
    double a = 0, b = 0;
    double ratio() const { return b > 0 ? a / b : 0; }
};
inline Pair sideBySide(const std::function<void()>& a, const std::function<void()>& b, int rounds,
                       int reps) {
    std::vector<double> ta, tb;
    for (int r = 0; r < rounds; ++r) {
        ta.push_back(millisecondsOf([&] { for (int i = 0; i < reps; ++i) a(); }) / reps);
        tb.push_back(millisecondsOf([&] { for (int i = 0; i < reps; ++i) b(); }) / reps);
    }
    return {median(ta), median(tb)};
}

inline std::string format(const char* f, double x) {
    char s[64];
    std::snprintf(s, sizeof s, f, x);
    return s;
}

void composeFigures(const Options& o);
void stepFigures(const Options& o);
#ifdef _WIN32
void pageFigures(const Options& o);
void playbackFigures(const Options& o);
#endif

}  // namespace qel::bench
