// Unicode text (UTF-8 with or without its mark, UTF-16) into the bytes of an ANSI code
// page, line ends kept as found.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/CodePage.h"
#include "tools/Unicode.h"

namespace qeltool {

// A character the code page cannot hold, where it stands (counted from 1, in characters).
struct Unmappable {
    size_t line = 0;
    size_t column = 0;
    char32_t code = 0;
};

struct Conversion {
    bool decoded = false;             // false: the input is no valid Unicode text (see error)
    DecodeError error;
    std::string bytes;                // the text in the code page; '?' for what it cannot hold
    std::vector<Unmappable> missing;  // every such character, in order
};

Conversion convertToCodePage(const std::string& input, CodePage& codePage);

// "U+00E9 'é'" for messages.
std::string describeCharacter(char32_t code);

}  // namespace qeltool
