// Characters of a Unicode text as the layout reads it: one at a time from the bytes at the
// read position, each with the number of bytes it takes, so that offsets stay in bytes of
// the file. A file is UTF-8 when it starts with EF BB BF and UTF-16LE when it starts with
// FF FE; the mark is no character of the text.
//
// Decoding never fails: a sequence that is no character gives U+FFFD over its longest
// start that could still have become one (one U+FFFD for each byte that cannot start a
// character), as the Unicode standard recommends and as the wide conversions of the
// system do. Overlong forms, surrogate codes and values beyond U+10FFFF are such
// sequences. A character cut by the end of the bytes given is Incomplete, not invalid: the
// caller reads it again with more bytes, or, at the end of the file, takes it as it is
// reported (U+FFFD over the bytes there are).
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel {

enum class TextEncoding : uint8_t {
    CodePage,  // no mark: the bytes of the system's ANSI code page
    Utf8,      // EF BB BF
    Utf16LE,   // FF FE
};

struct EncodingMark {
    TextEncoding encoding = TextEncoding::CodePage;
    size_t length = 0;  // bytes of the mark, which the text starts behind
};

// What the first bytes of a file say. Fewer bytes than a mark are no mark.
EncodingMark detectEncodingMark(const char* bytes, size_t count);

constexpr char32_t kReplacementCharacter = 0xFFFD;

enum class DecodeStatus : uint8_t {
    Character,   // a character
    Invalid,     // no character: point is U+FFFD
    Incomplete,  // the bytes end inside a character that may still be whole: point is U+FFFD
    End,         // no bytes
};

struct DecodedCharacter {
    DecodeStatus status = DecodeStatus::End;
    char32_t point = 0;
    uint8_t length = 0;  // bytes taken, at least 1 unless End
};

// The character at the start of bytes (available of them), UTF-8.
DecodedCharacter readUtf8Character(const char* bytes, size_t available);
// The same in UTF-16LE: bytes must start on a code unit (an even distance from the mark).
// A surrogate that is not half of a pair is one U+FFFD of two bytes.
DecodedCharacter readUtf16Character(const char* bytes, size_t available);

// The character in the given encoding; under CodePage it is Invalid (the code page's
// reader handles those texts).
DecodedCharacter readCharacter(TextEncoding encoding, const char* bytes, size_t available);

// The most bytes one character takes in any encoding here.
constexpr size_t kMaxCharacterBytes = 4;

}  // namespace qel
