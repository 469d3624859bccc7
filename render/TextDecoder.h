// The seam between the bytes of a text and its layout: the decoder of one text, chosen for
// it, through which every line of the layout reads it.
//
// A decoder reads the character at state.position into a TextCharacter, moves the state
// behind it and returns Character; or returns LineEnd when an LF ended the line (the state
// behind it) or TextEnd at the text's end (the state at its length), leaving the character
// as it was. CR and NUL never reach the line buffer; an LF does what rules.lineFeeds says.
// A text with a byte-order mark is read by the UnicodeTextDecoder (UTF-8 or UTF-16LE),
// every other one by its code page's.
#pragma once

#include <string>
#include <variant>

#include "render/CodePageDecoder.h"
#include "render/TextCharacter.h"
#include "render/UnicodeTextDecoder.h"

namespace qel {

class TextDecoder {
public:
    explicit TextDecoder(const TextCodePage& codePage) : decoder_(CodePageDecoder(codePage)) {}
    // A Unicode text (encoding Utf8 or Utf16LE).
    TextDecoder(TextEncoding encoding, const CodePageFormOf& formOf)
        : decoder_(UnicodeTextDecoder(encoding, formOf)) {}

    ReadStep next(const std::string& text, ReadState& state, const ReadRules& rules,
                  TextCharacter& character) const {
        return std::visit(
            [&](const auto& decoder) { return decoder.next(text, state, rules, character); },
            decoder_);
    }

private:
    std::variant<CodePageDecoder, UnicodeTextDecoder> decoder_;
};

}  // namespace qel
