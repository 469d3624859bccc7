// qel_figures: the rows of the performance table for this build. scripts/bench.sh runs it
// natively and under Wine and prints the rows as one table.
//   qel_figures [--smoke] [--xvfb-pid PID]
#include <cstdlib>
#include <cstring>

#include "bench/Figures.h"

int main(int argc, char** argv) {
    qel::bench::Options o;
#ifdef _WIN32
    o.where = "Wine";
#else
    o.where = "native";
#endif
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            o.smoke = true;
        } else if (std::strcmp(argv[i], "--xvfb-pid") == 0 && i + 1 < argc) {
            o.xvfbPid = std::strtol(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "qel_figures: unknown argument %s; use --smoke or --xvfb-pid PID\n", argv[i]);
            return 2;
        }
    }
#ifdef _WIN32
    qel::bench::pageFigures(o);
    qel::bench::playbackFigures(o);
#endif
    qel::bench::composeFigures(o);
    qel::bench::stepFigures(o);
    return 0;
}
