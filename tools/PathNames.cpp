/*
 * Explains paths damaged by the system code page, by matching them against arguments remembered at
 * start-up or by listing their unsupported characters.
 */
#include "tools/PathNames.h"

#include <vector>

#include "tools/Convert.h"

namespace qeltool {

namespace {

std::vector<std::string>& lostArguments() {
    static std::vector<std::string> lost;
    return lost;
}

}  // namespace

void notePathArguments(int argc, char** argv) { lostArguments() = argumentsNotHeld(argc, argv); }

bool lostInCodePage(const std::string& path) {
    // Containment is tested both ways, for a path inside "NAME=PATH" and for an argument inside a
    // longer path. Empty arguments are skipped because they would match any path.
    for (const std::string& a : lostArguments())
        if (!a.empty() && (path.find(a) != std::string::npos || a.find(path) != std::string::npos)) return true;
    return false;
}

std::string charactersNotHeld(const std::string& path, CodePage& codePage) {
    std::u32string characters;
    // An empty result can also mean that the path could not be decoded.
    if (!decodePathName(path, characters)) return "";
    std::string described, bytes;
    for (char32_t c : characters) {
        if (c < 0x80 || codePage.encode(c, bytes)) continue;
        const std::string one = describeCharacter(c);
        if (described.find(one) == std::string::npos) described += (described.empty() ? "" : ", ") + one;
    }
    return described;
}

}  // namespace qeltool
