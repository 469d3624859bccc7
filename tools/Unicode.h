// Unicode text as editors write it: UTF-8 with or without a byte-order mark, and UTF-16 in
// either byte order. The decoders are strict: an overlong form, a surrogate code, a value
// beyond U+10FFFF, a cut sequence or an unpaired surrogate is refused with its offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qeltool {

enum class UnicodeForm {
    None,       // no byte-order mark and no sign of UTF-16
    Utf8Bom,    // EF BB BF
    Utf16LE,    // FF FE, or NUL bytes in the odd places
    Utf16BE,    // FE FF, or NUL bytes in the even places
};

// What the leading bytes say. Without a mark, text whose ASCII characters leave every other
// byte NUL is taken for UTF-16 of that byte order.
UnicodeForm detectUnicodeForm(const std::string& bytes);

// The length of the byte-order mark of a form (0 when it has none at the start of bytes).
size_t byteOrderMarkLength(const std::string& bytes, UnicodeForm form);

// True when the bytes are valid UTF-8 (no mark expected) and at least one is above 0x7F.
bool isUtf8WithNonAscii(const std::string& bytes);

struct DecodeError {
    size_t offset = 0;   // of the first byte that does not decode
    std::string what;    // one line: what is wrong there
};

// Decodes bytes[start..] as strict UTF-8. False with the error at the first bad sequence.
bool decodeUtf8(const std::string& bytes, size_t start, std::u32string& out, DecodeError& error);

// Decodes bytes[start..] as strict UTF-16 of the given byte order.
bool decodeUtf16(const std::string& bytes, size_t start, bool littleEndian, std::u32string& out,
                 DecodeError& error);

// Decodes a whole file's bytes by its form: UTF-16 when marked or detected, otherwise UTF-8
// (the mark skipped when present).
bool decodeUnicodeText(const std::string& bytes, std::u32string& out, DecodeError& error);

// One code point as UTF-8 (for messages and round trips).
void appendUtf8(std::string& out, char32_t code);

}  // namespace qeltool
