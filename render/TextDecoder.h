// The seam between the bytes of a text and its layout. A decoder reads the text one character
// at a time as the line buffer receives it: which bytes form a character, which bytes never
// reach the buffer, what a line feed does. Everything above it (units, measuring, breaking,
// the cut) works on characters with byte offsets, code points and break properties, and
// never looks at lead bytes or other matters of the encoding.
//
// One decoder serves one text (CodePageDecoder for the bytes of a code page). A decoder for
// another encoding implements next() on the same terms: CR and NUL never reach the buffer,
// an LF does what lineFeeds says, and each character it returns gives the bytes it stores,
// the offsets it spans, its code point (at least every ASCII one: the layout names only
// spaces, backslashes, underscores, colour letters and digits) and its break properties.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qel {

// A character the decoder cannot name: not one of ASCII, for the code-page decoder.
constexpr uint32_t kUnnamedCharacter = 0xFFFFFFFF;

enum class LineFeeds : uint8_t {
    EndLine,      // an LF ends the line
    Skip,         // an LF is skipped
    SkipOrSpace,  // an LF between two narrow characters other than spaces reads as a space
};

// How the layout of a line wants the text read.
struct ReadRules {
    LineFeeds lineFeeds = LineFeeds::EndLine;
    // Modes 1 and 2 and the control lines: where a code page has no lead bytes, a byte
    // >= 0x80 right behind another one that opened a character joins it, as it always has.
    // Decoders of other encodings ignore it.
    bool pairsHighBytes = false;
};

// Where a reader stands: the next byte of the text, and what the decoder carries from one
// character to the next (its own bits; 0 at the start of a line).
struct ReadState {
    size_t position = 0;
    uint32_t carry = 0;
};

struct TextCharacter {
    // The longest character of an encoding the layout reads (a UTF-8 sequence, a UTF-16
    // surrogate pair); the code page's are one or two bytes.
    static constexpr size_t kMaxBytes = 4;

    uint32_t codePoint = kUnnamedCharacter;
    uint8_t count = 0;                // bytes stored
    char bytes[kMaxBytes] = {};       // what reaches the line buffer (an LF read as a space: " ")
    size_t textStart = 0;             // text offset of its first byte
    size_t textEnd = 0;               // text offset behind its last byte
    bool wide = false;     // a line may break before and after it without a space
    bool noBegin = false;  // may not begin a line (closing brackets, small kana...)
    bool noEnd = false;    // may not end a line (opening brackets)
    // Its bytes stopped short of a whole character (a lead byte whose trail the line end
    // took, a byte of a pair that pairsHighBytes waits for): modes 1 and 2 measure it only
    // with what follows.
    bool open = false;
};

enum class ReadStep : uint8_t { Character, LineEnd, TextEnd };

class TextDecoder {
public:
    virtual ~TextDecoder() = default;
    // Reads the character at state.position into character and moves state behind it.
    // LineEnd: an LF ended the line (state is behind it); TextEnd: the text ended (state is
    // at its length). Either way character is left as it was.
    virtual ReadStep next(const std::string& text, ReadState& state, const ReadRules& rules,
                          TextCharacter& character) const = 0;
};

}  // namespace qel
