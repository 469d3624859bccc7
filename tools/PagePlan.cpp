/*
 * Turns the step counts of a finished run into seconds and prints them as a table or as CSV.
 * makePlan looks up the effect and the delay in the settings, times each page and adds up the
 * pass; the settings must be those the run was made with, or steps and times do not belong
 * together. The two formatters only read the resulting Plan, so they show the same figures.
 */
#include "tools/PagePlan.h"

#include <algorithm>
#include <cstdio>

#include "plugin/ParamTable.h"
#include "transitions/Effects.h"

namespace qeltool {

namespace {

// The loop has no break, so the last of several entries with the same name wins; without an entry
// the fallback stands.
int32_t setting(const RunSettings& s, const char* name, int32_t fallback) {
    int32_t value = fallback;
    for (const auto& [n, v] : s.params)
        if (n == name) value = qel::parseDecimal(v.c_str());
    return value;
}

// The pattern must hold exactly one conversion, for a double.
std::string format(const char* pattern, double a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

}  // namespace

// Adding 9 before the division rounds up to whole ticks of 10 ms: 10 gives 10, 11 gives 20. An
// interval of 0 still counts as one tick.
unsigned stepMilliseconds(unsigned frameInterval) {
    const unsigned ticks = std::max(1u, (frameInterval + 9u) / 10u);
    return ticks * 10u;
}

Plan makePlan(const RunResult& run, const RunSettings& settings) {
    Plan plan;
    const int32_t effect = setting(settings, "Transition In", 0);
    const int32_t delay = setting(settings, "Delay", 3);
    plan.effect = qel::effectEntry(effect).name;
    plan.stepMilliseconds = stepMilliseconds(settings.frameInterval);
    const bool holds = qel::effectTraits(effect).holdsPage;
    // A negative delay counts as no hold, and so does an effect that holds no page.
    const double hold = holds ? std::max(0, delay) : 0.0;
    for (size_t i = 0; i < run.pages.size(); ++i) {
        PagePlanRow row;
        row.page = static_cast<int>(i) + 1;
        row.steps = run.pages[i].steps;
        row.firstLineExtent = run.pages[i].firstLineExtent;
        // With 120 steps of 20 ms this is 2400 / 1000.0, so 2.4 seconds.
        row.transitionSeconds = row.steps * plan.stepMilliseconds / 1000.0;
        row.holdSeconds = hold;
        row.totalSeconds = row.transitionSeconds + row.holdSeconds;
        plan.passSeconds += row.totalSeconds;
        plan.rows.push_back(row);
    }
    plan.closingSeconds = run.closingSteps * plan.stepMilliseconds / 1000.0;
    // The closing steps belong to no page, so they join the pass once, after the loop.
    plan.passSeconds += plan.closingSeconds;
    return plan;
}

std::string formatPlanTable(const Plan& plan) {
    std::string out = "effect " + plan.effect + ", one step every " +
                      std::to_string(plan.stepMilliseconds) + " ms\n";
    out += " page  steps  first line px  transition s  hold s  page s\n";
    for (const PagePlanRow& r : plan.rows) {
        char line[128];
        std::snprintf(line, sizeof line, "%5d  %5d  %13d  %12.2f  %6.2f  %6.2f\n", r.page,
                      static_cast<int>(r.steps), static_cast<int>(r.firstLineExtent),
                      r.transitionSeconds, r.holdSeconds, r.totalSeconds);
        out += line;
    }
    out += "one pass: " + std::to_string(plan.rows.size()) + " pages, " +
           format("%.2f s", plan.passSeconds) + " (closing " + format("%.2f s", plan.closingSeconds) +
           ")\n";
    return out;
}

std::string formatPlanCsv(const Plan& plan) {
    std::string out = "page,steps,first_line_px,transition_s,hold_s,page_s\n";
    for (const PagePlanRow& r : plan.rows) {
        char line[128];
        std::snprintf(line, sizeof line, "%d,%d,%d,%.2f,%.2f,%.2f\n", r.page,
                      static_cast<int>(r.steps), static_cast<int>(r.firstLineExtent),
                      r.transitionSeconds, r.holdSeconds, r.totalSeconds);
        out += line;
    }
    // The pass row: the closing steps in the transition column, the whole pass last.
    out += "pass,,," + format("%.2f", plan.closingSeconds) + ",," + format("%.2f", plan.passSeconds) + "\n";
    return out;
}

}  // namespace qeltool
