// What the plug-in will make of a text file, found before it plays: whether the companion
// check lets it start, and what will show differently from what its author meant. Every
// finding is one line that says what is wrong and what to do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/CodePage.h"

namespace qeltool {

struct Finding {
    enum class Kind {
        Blocks,  // the playback will not start or will show nothing
        Warns,   // it plays, but not as meant
        Notes,   // worth knowing; nothing is wrong
    };
    Kind kind;
    std::string text;
};

struct TextCheckOptions {
    int32_t checkLength = 1000;  // as the host passes it; above 1000 the check is off
    CodePage* codePage = nullptr;
};

std::vector<Finding> checkTextFile(const std::string& path, const TextCheckOptions& options);

// The background picture as the plug-in loads it; a picture it cannot use gets its reason and
// the qeltool picture command that mends it, for the display's size when it is given.
std::vector<Finding> checkPicture(const std::string& path, unsigned displayWidth = 0, unsigned displayHeight = 0);

// True when no finding blocks the playback.
bool willPlay(const std::vector<Finding>& findings);

// The findings one a line, each with its kind ("error", "warning", "note") in front.
std::string formatFindings(const std::vector<Finding>& findings);

// A path quoted for a command line when it needs it.
std::string shellQuote(const std::string& path);

}  // namespace qeltool
