// qeltool plan: how long each page and one pass of the whole text take.
#include <algorithm>
#include <cstdio>

#include "plugin/ParamTable.h"
#include "tools/Commands.h"
#include "tools/PagePlan.h"
#include "tools/PageRun.h"
#include "tools/RunOptions.h"

namespace qeltool {

int planCommand(const Args& args) {
    if (wantsHelp(args)) {
        std::printf("usage: qeltool plan TEXT [options] [--csv]\n"
                    "  Per page: the transition's steps x the step time + Delay (MoveLeft: the\n"
                    "  ticker's travel over the first line, no hold), and one pass of the whole\n"
                    "  text. The worker ticks every 10 ms, so a step takes the frame interval\n"
                    "  rounded up to 10 ms. --csv prints the table for spreadsheets.\n%s",
                    kRunOptionsHelp);
        return 0;
    }
#ifndef _WIN32
    std::fprintf(stderr, "qeltool plan: pages are laid out with the Windows fonts, so use the Windows build: wine build/win32/bin/qeltool.exe plan ...\n");
    return 2;
#else
    RunCommandLine line;
    std::string error;
    if (!parseRunCommandLine(args, false, true, line, error)) {
        std::fprintf(stderr, "qeltool plan: %s; see qeltool plan --help\n", error.c_str());
        return 2;
    }
    for (const std::string& w : line.warnings) std::fprintf(stderr, "qeltool plan: warning: %s\n", w.c_str());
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
        std::fprintf(stderr, "qeltool plan: stopped after %zu pages: the text does not come to an end\n", run.pages.size());
    return 0;
#endif
}

}  // namespace qeltool
