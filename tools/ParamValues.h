// Parameter texts as an operator types them, read the way the plug-in reads them: warnings
// for numbers that are no numbers and for values that show nothing or surprise, "#RRGGBB"
// accepted for the colour parameters, and the nearest names for a name that is none.
#pragma once

#include <string>

namespace qeltool {

struct ParamValue {
    std::string text;     // what to hand to the plug-in
    std::string warning;  // one line, empty when the value reads as meant
    bool refused = false; // the plug-in would refuse the text (longer than its field)
};

// name must be one of the 28 names; unknown names come back unchanged without a warning.
ParamValue readParamValue(const std::string& name, const std::string& value);

// "#RRGGBB" (either case) as a colour value 0x00BBGGRR. False for any other text.
bool parseHashColour(const std::string& text, int& value);

// The line for a name that is no parameter's, with the nearest names when there are any
// (compared without regard to case and spaces).
std::string unknownParamLine(const std::string& name);

}  // namespace qeltool
