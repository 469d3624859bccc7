// The timing of a playback from what a run showed: per page the transition's steps at the
// step time plus the hold, and one pass of the whole text.
#pragma once

#include <string>
#include <vector>

#include "tools/PageRun.h"

namespace qeltool {

struct PagePlanRow {
    int page = 0;
    int32_t steps = 0;
    int32_t firstLineExtent = 0;
    double transitionSeconds = 0;
    double holdSeconds = 0;
    double totalSeconds = 0;
};

struct Plan {
    std::string effect;
    unsigned stepMilliseconds = 10;
    std::vector<PagePlanRow> rows;
    double closingSeconds = 0;
    double passSeconds = 0;
};

// The worker ticks every 10 ms: a step waits for the first tick at least the frame interval
// after the step before.
unsigned stepMilliseconds(unsigned frameInterval);

// Transition In and Delay are read from the settings as the plug-in reads them.
Plan makePlan(const RunResult& run, const RunSettings& settings);

std::string formatPlanTable(const Plan& plan);
std::string formatPlanCsv(const Plan& plan);

}  // namespace qeltool
