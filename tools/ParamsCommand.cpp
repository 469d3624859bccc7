// qeltool params: the reference of the 28 parameters (docs/parameters.md).
#include <cstdio>

#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/ParamDocs.h"

namespace qeltool {

int paramsCommand(const Args& args) {
    CommandLine line("qeltool params", "qeltool params",
                     "  Prints the reference of the 28 parameters in Markdown (docs/parameters.md).\n");
    line.onExtraArgument([](const std::string&) { return "takes no arguments; see qeltool params --help"; });
    // A code of 0 or more ends the command here; only a negative one lets the reference print.
    if (const int code = line.parse(args); code >= 0) return code;
    // Printed through "%s" so that a percent sign in the text is not taken as a format.
    std::printf("%s", parametersMarkdown().c_str());
    return 0;
}

}  // namespace qeltool
