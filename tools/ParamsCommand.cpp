// qeltool params: the reference of the 28 parameters (docs/parameters.md).
#include <cstdio>

#include "tools/Commands.h"
#include "tools/ParamDocs.h"

namespace qeltool {

int paramsCommand(const Args& args) {
    const char* usage =
        "usage: qeltool params\n"
        "  Prints the reference of the 28 parameters in Markdown (docs/parameters.md).\n";
    if (wantsHelp(args)) {
        std::printf("%s", usage);
        return 0;
    }
    if (!args.empty()) {
        std::fprintf(stderr, "qeltool params: takes no arguments; see qeltool params --help\n");
        return 2;
    }
    std::printf("%s", parametersMarkdown().c_str());
    return 0;
}

}  // namespace qeltool
