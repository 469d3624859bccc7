// What check says about an outline, shadow or alignment line ("_o", "_h", "_a") that is in
// none of the forms the plug-in reads.
#pragma once

#include <string>

namespace qeltool {

// The warning for line (a line of the text that starts with "_", without its line end),
// saying what the line does as written and how to write it; empty when the line is no
// outline, shadow or alignment line, or one in a form the plug-in reads.
std::string effectLineProblem(const std::string& line);

// True when the byte after "_" names one of these three lines (either case).
bool isEffectLetter(char letter);

}  // namespace qeltool
