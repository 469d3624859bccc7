// The command line of preview and plan: the text, the display options they share with
// qelhost (size, frame interval, --set NAME=VALUE) and a few of their own.
#pragma once

#include <string>
#include <vector>

#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/PageRun.h"

namespace qeltool {

struct RunCommandLine {
    RunSettings settings;
    std::string outDir;  // preview: --out DIR
    bool csv = false;    // plan: --csv
    std::vector<std::string> warnings;  // parameter values that do not read as meant
};

// Declares the options on line (--out when takesOut, --csv when takesCsv) and parses args:
// -1 to go on, 0 after the help, 2 after an error line.
int parseRunCommandLine(CommandLine& line, const Args& args, bool takesOut, bool takesCsv,
                        RunCommandLine& out);

}  // namespace qeltool
