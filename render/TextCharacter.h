// What a decoder gives the layout: the text one character at a time, as the line buffer
// receives it. The decoders (CodePageDecoder, and beside it any other encoding's) differ in
// which bytes form a character; what they return is the same, and it is all the layout
// above them (units, measuring, breaking, the cut) sees of the encoding.
#pragma once

#include <cstddef>
#include <cstdint>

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

enum class ReadStep : uint8_t { Character, LineEnd, TextEnd };

// One character. A decoder sets every field of each character it returns.
struct TextCharacter {
    // The longest character of an encoding the layout reads (a UTF-8 sequence, a UTF-16
    // surrogate pair); the code page's are one or two bytes.
    static constexpr size_t kMaxBytes = 4;

    // The bits of properties:
    // a line may break before and after it without a space
    static constexpr uint8_t kWide = 1;
    // it may not begin a line (closing brackets, small kana...)
    static constexpr uint8_t kNoBegin = 2;
    // it may not end a line (opening brackets)
    static constexpr uint8_t kNoEnd = 4;
    // Its bytes stopped short of a whole character (a lead byte whose trail the line end
    // took, a byte >= 0x80 that pairsHighBytes found no partner for): modes 1 and 2 measure
    // it only together with what follows.
    static constexpr uint8_t kOpen = 8;
    // It is stored whole or not at all: a line buffer too full for all its bytes ends
    // before it (the characters of Unicode texts).
    static constexpr uint8_t kWhole = 16;

    size_t textStart;    // text offset of its first byte
    size_t textEnd;      // text offset behind its last byte
    uint32_t codePoint;  // every ASCII one at least (the layout names only spaces, backslashes,
                         // underscores, colour letters and digits); else kUnnamedCharacter.
                         // A Unicode text's decoder names every character.
    // What reaches the line buffer (an LF read as a space: " "); the unused ones 0. Aligned,
    // and written all four at once, so that reading them back in one load is quick.
    alignas(4) char bytes[kMaxBytes];
    uint8_t count;       // bytes stored
    uint8_t properties;  // kWide, kNoBegin, kNoEnd, kOpen, kWhole
};

}  // namespace qel
