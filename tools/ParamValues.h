// Parameter texts as an operator types them, read the way the plug-in reads them: warnings
// for numbers that are no numbers, and "#RRGGBB" accepted for the colour parameters.
#pragma once

#include <string>

namespace qeltool {

struct ParamValue {
    std::string text;     // what to hand to the plug-in
    std::string warning;  // one line, empty when the value reads as meant
};

// name must be one of the 28 names; unknown names come back unchanged without a warning.
ParamValue readParamValue(const std::string& name, const std::string& value);

// "#RRGGBB" (either case) as a colour value 0x00BBGGRR. False for any other text.
bool parseHashColour(const std::string& text, int& value);

}  // namespace qeltool
