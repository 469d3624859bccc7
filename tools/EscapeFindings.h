// What the colour escapes of a line will do that its author likely did not mean: the line
// is walked as the plug-in's splitter walks it (a backslash only where a character begins;
// every backslash vanishes; \r \g \b \y and \c with nine digits change the colour).
#pragma once

#include <string>

#include "tools/CodePage.h"
#include "tools/FindingCollector.h"

namespace qeltool {

// where: "PATH:LINE"; the findings add ":COLUMN", counted in characters of the code page.
void checkEscapes(const std::string& where, const std::string& line, const CodePage* codePage,
                  FindingCollector& c);

// A "_c" control line with nine digits of which a part is above 255.
void checkControlColour(const std::string& where, const std::string& line, FindingCollector& c);

}  // namespace qeltool
