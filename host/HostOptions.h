// The demo host's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct HostOptions {
    unsigned width = 400;
    unsigned height = 400;
    unsigned frameInterval = 1;
    int checkLength = 1000;
    std::vector<std::pair<std::string, std::string>> params;  // name, value
    bool openOptions = false;
    bool autoRun = true;
    double seconds = 0;        // quit after this long (0: when the window closes)
    std::string recordDir;     // capture frames into this folder
    unsigned captureEvery = 100;  // milliseconds between captured frames
    unsigned maxFrames = 600;
    bool listParams = false;
    bool help = false;
};

// Parses argv; on a bad argument returns false and sets error.
bool parseHostOptions(int argc, char** argv, HostOptions& out, std::string& error);

extern const char* const kHostUsage;
