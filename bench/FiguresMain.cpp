// qel_figures: the rows of the performance table for this build. scripts/bench.sh runs it
// natively and under Wine and prints the rows as one table.
//   qel_figures [--smoke] [--only page|playback|compose|steps] [--xvfb-pid PID]
#include <cstdlib>
#include <cstring>

#include "bench/Figures.h"

int main(int argc, char** argv) {
    qel::bench::Options o;
    const char* only = nullptr;  // one group of figures, or all
#ifdef _WIN32
    o.where = "Wine";
#else
    o.where = "native";
#endif
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            o.smoke = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--xvfb-pid") == 0 && i + 1 < argc) {
            o.xvfbPid = std::strtol(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "qel_figures: unknown argument %s; use --smoke, --only GROUP or --xvfb-pid PID\n", argv[i]);
            return 2;
        }
    }
    const struct {
        const char* name;
        void (*run)(const qel::bench::Options&);
    } groups[] = {
#ifdef _WIN32
        {"page", qel::bench::pageFigures},
        {"playback", qel::bench::playbackFigures},
#endif
        {"compose", qel::bench::composeFigures},
        {"steps", qel::bench::stepFigures},
    };
    bool ran = false;
    for (const auto& g : groups) {
        if (only && std::strcmp(only, g.name) != 0) continue;
        g.run(o);
        ran = true;
    }
    if (!ran) {
        std::fprintf(stderr, "qel_figures: no figures called %s; use page, playback, compose or steps\n", only);
        return 2;
    }
    return 0;
}
