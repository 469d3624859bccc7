// qeltool plan: how long each page and one pass of the whole text take.
#include <algorithm>
#include <cstdio>

#include "plugin/ParamTable.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/PagePlan.h"
#include "tools/PageRun.h"
#include "tools/RunOptions.h"

namespace qeltool {

// Control stops at the first failure: the parse result, then run.error, then an empty page list,
// and makePlan gets a run with at least one page. Warnings, errors and the page limit notice go to
// stderr, so stdout holds just the table or CSV and can be piped. Reaching the page limit still
// returns 0.
int planCommand(const Args& args) {
    // The rounding by example: a frame interval of 16 ms gives steps of 20 ms, so a transition of
    // 8 steps takes 160 ms before Delay is added.
    CommandLine command("qeltool plan", "qeltool plan TEXT [options] [--csv]",
                        "  Per page: the transition's steps x the step time + Delay (MoveLeft: the\n"
                        "  ticker's travel over the first line, no hold), and one pass of the whole\n"
                        "  text. The worker ticks every 10 ms, so a step takes the frame interval\n"
                        "  rounded up to 10 ms.\n");
    RunCommandLine line;
    if (const int code = parseRunCommandLine(command, args, false, true, line); code >= 0) return code;
#ifdef _WIN32
    for (const std::string& w : line.warnings) std::fprintf(stderr, "qeltool plan: warning: %s\n", w.c_str());
    // The plan is text and reads no pixels here, so the frames are not asked for. Set this before
    // runPages, which takes the settings.
    line.settings.keepFrames = false;
    const RunResult run = runPages(line.settings);
    if (!run.error.empty()) {
        std::fprintf(stderr, "qeltool plan: %s\n", run.error.c_str());
        return 1;
    }
    if (run.pages.empty()) {
        std::fprintf(stderr, "qeltool plan: no page would show: the text is missing, empty or unreadable; see qeltool check\n");
        return 1;
    }
    const Plan plan = makePlan(run, line.settings);
    std::printf("%s", (line.csv ? formatPlanCsv(plan) : formatPlanTable(plan)).c_str());
    if (!run.reachedEnd)
        std::fprintf(stderr, "qeltool plan: stopped after %zu pages (the limit; --max-pages N for more)\n", run.pages.size());
    return 0;
#else
    return 2;  // natively the command line has said where to go
#endif
}

}  // namespace qeltool
