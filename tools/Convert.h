// Unicode text (UTF-8 with or without its mark, UTF-16) into the bytes of an ANSI code
// page, or into UTF-8 with its mark, line ends kept as found. The text is normalised to
// form C first; a character that the code page lacks but that other systems' tables give
// for bytes of the code page is written as the code page's character for those bytes.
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

// A character written as the code page's look-alike, once for each such character.
struct Substitution {
    char32_t code = 0;
    std::string bytes;  // what it was written as
};

struct Conversion {
    bool decoded = false;             // false: the input is no valid Unicode text (see error)
    DecodeError error;
    std::string bytes;                // the text in the code page; '?' for what it cannot hold
    std::vector<Unmappable> missing;  // every such character, in order
    std::vector<Substitution> substituted;  // in the order they first appear
};

Conversion convertToCodePage(const std::string& input, CodePage& codePage);

// The text as UTF-8 after the byte-order mark.
Conversion convertToUtf8(const std::string& input);

// "U+301C 〜 written as 0x8160", one line for the user.
std::string describeSubstitution(const Substitution& substitution);

// "U+00E9 'é'" for messages.
std::string describeCharacter(char32_t code);

}  // namespace qeltool
