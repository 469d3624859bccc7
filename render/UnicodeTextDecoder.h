// The decoder of a text in UTF-8 or UTF-16LE (after its mark). Each character reaches the
// line buffer as its UTF-8 bytes, whatever the file's encoding: a line of a Unicode text in
// the line table is UTF-8 (a sequence that is no character is stored as U+FFFD, EF BF BD),
// so control lines and colour escapes read as in any other text and the renderer decodes
// the line again. Offsets stay in bytes of the file.
//
// The line-break properties go by code point: East Asian Wide and Fullwidth characters
// break without a space, the characters that may not begin or end a line come from the
// same list as the code pages'. Where line feeds read as spaces (mode 4), one does where
// DroppedLineEnd's rule says, with the system code page's form of the characters.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "render/DroppedLineEnd.h"
#include "render/TextCharacter.h"
#include "render/UnicodeDecoder.h"

namespace qel {

// How the system's code page holds a character (for the dropped line ends of mode 4).
using CodePageFormOf = std::function<CodePageForm(char32_t)>;

class UnicodeTextDecoder {
public:
    // formOf may be empty: every character then counts as the code page lacking it.
    UnicodeTextDecoder(TextEncoding encoding, const CodePageFormOf& formOf)
        : encoding_(encoding), formOf_(&formOf) {}

    ReadStep next(const std::string& text, ReadState& state, const ReadRules& rules,
                  TextCharacter& character) const;

    // The character of bytes as this decoder stores it (UTF-8, up to four bytes) with its
    // properties; for tests and the decoders alike.
    static void store(TextCharacter& c, char32_t point, size_t start, size_t end);

private:
    bool oneByteCharacter(char32_t point) const;
    bool nextStartsOneByteCharacter(const std::string& text, size_t position) const;

    TextEncoding encoding_;
    const CodePageFormOf* formOf_;
};

}  // namespace qel
