// The command line of a host that plays a text: the display options that qelhost, preview
// and plan share (--text, --set, --width, --height, --interval) and qelhost's own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/CommandLine.h"

namespace qeltool {

struct HostOptions {
    unsigned width = 400;
    unsigned height = 400;
    unsigned frameInterval = 1;
    std::vector<std::pair<std::string, std::string>> params;  // name, value, in the given order
    // qelhost's own
    int checkLength = 1000;
    bool openOptions = false;
    bool autoRun = true;
    double seconds = 0;        // quit after this long (0: when the window closes)
    std::string recordDir;     // capture frames into this folder
    unsigned captureEvery = 100;  // milliseconds between captured frames
    unsigned maxFrames = 600;
    bool listParams = false;
};

// Declares the display options on the command line, storing into options.
void declareDisplayOptions(CommandLine& line, HostOptions& options);

// The checks after parsing that the display options need; false with error (one line).
bool checkDisplayOptions(const HostOptions& options, std::string& error);

// qelhost's whole command line: -1 to go on, 0 after the help, 2 after an error line.
int parseHostCommandLine(const std::vector<std::string>& args, HostOptions& options);

}  // namespace qeltool
