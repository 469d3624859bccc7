// The command line of preview and plan: the text, the host's options (size, frame interval,
// --set NAME=VALUE) and a few of their own.
#pragma once

#include <string>

#include "tools/Commands.h"
#include "tools/PageRun.h"

namespace qeltool {

struct RunCommandLine {
    RunSettings settings;
    std::string outDir;  // preview: --out DIR
    bool csv = false;    // plan: --csv
    std::vector<std::string> warnings;  // parameter values that do not read as meant
};

// own: the options of the command besides the host's ("--out", "--csv"). False with error.
bool parseRunCommandLine(const Args& args, bool takesOut, bool takesCsv, RunCommandLine& out,
                         std::string& error);

extern const char* const kRunOptionsHelp;

}  // namespace qeltool
