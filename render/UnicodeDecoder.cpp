/*
 * Turns the bytes at a read position into one code point, the number of bytes it took and a
 * status. detectEncodingMark tells the encoding and how many bytes to skip, and readCharacter then
 * hands the bytes to the reader for that encoding. The readers keep no state between calls, so the
 * caller moves on by the returned length and must pass the true number of bytes left.
 */
#include "render/UnicodeDecoder.h"

namespace qel {

namespace {

uint8_t byteAt(const char* bytes, size_t i) { return static_cast<uint8_t>(bytes[i]); }

DecodedCharacter replacement(DecodeStatus status, size_t length) {
    return {status, kReplacementCharacter, static_cast<uint8_t>(length)};
}

// The well-formed UTF-8 sequences by their first byte (the Unicode standard, table 3-7):
// how many bytes follow and the range the second one must be in. The narrower second
// ranges leave out overlong forms, surrogates and values beyond U+10FFFF.
struct Utf8Lead {
    uint8_t following;
    uint8_t secondLow, secondHigh;
    uint8_t valueBits;  // of the first byte
};

// False for a byte that opens no multi-byte sequence: 80 to C1, F5 to FF, and ASCII, which the
// caller handles first. ED must be tested before the range E1 to EF that contains it, or
// surrogates such as ED A0 80 would pass.
bool utf8Lead(uint8_t b, Utf8Lead& lead) {
    if (b >= 0xC2 && b <= 0xDF) lead = {1, 0x80, 0xBF, 0x1F};
    else if (b == 0xE0) lead = {2, 0xA0, 0xBF, 0x0F};
    else if (b == 0xED) lead = {2, 0x80, 0x9F, 0x0F};
    else if (b >= 0xE1 && b <= 0xEF) lead = {2, 0x80, 0xBF, 0x0F};
    else if (b == 0xF0) lead = {3, 0x90, 0xBF, 0x07};
    else if (b == 0xF4) lead = {3, 0x80, 0x8F, 0x07};
    else if (b >= 0xF1 && b <= 0xF3) lead = {3, 0x80, 0xBF, 0x07};
    else return false;
    return true;
}

// Puts the low byte first whatever the byte order of the machine; bytes i and i + 1 must both
// exist.
char32_t utf16Unit(const char* bytes, size_t i) {
    return static_cast<char32_t>(byteAt(bytes, i) | byteAt(bytes, i + 1) << 8);
}

}  // namespace

EncodingMark detectEncodingMark(const char* bytes, size_t count) {
    if (count >= 3 && byteAt(bytes, 0) == 0xEF && byteAt(bytes, 1) == 0xBB &&
        byteAt(bytes, 2) == 0xBF)
        return {TextEncoding::Utf8, 3};
    if (count >= 2 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xFE)
        return {TextEncoding::Utf16LE, 2};
    return {};
}

DecodedCharacter readUtf8Character(const char* bytes, size_t available) {
    if (available == 0) return {};
    const uint8_t first = byteAt(bytes, 0);
    if (first < 0x80) return {DecodeStatus::Character, first, 1};
    Utf8Lead lead{};
    if (!utf8Lead(first, lead)) return replacement(DecodeStatus::Invalid, 1);
    char32_t point = first & lead.valueBits;
    for (size_t i = 1; i <= lead.following; ++i) {
        // The i bytes before the end all fitted, so they are reported together: E2 82 alone is
        // Incomplete with length 2.
        if (i >= available) return replacement(DecodeStatus::Incomplete, i);
        const uint8_t b = byteAt(bytes, i);
        // Only the second byte has a narrowed range. E0 80 fails at i = 1 with length 1, and the
        // 80 is then Invalid by itself on the next call.
        const uint8_t low = i == 1 ? lead.secondLow : 0x80;
        const uint8_t high = i == 1 ? lead.secondHigh : 0xBF;
        // The byte that ends the start of a sequence is not part of it: it is read again.
        if (b < low || b > high) return replacement(DecodeStatus::Invalid, i);
        // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = point << 6 | (b & 0x3F);
    }
    return {DecodeStatus::Character, point, static_cast<uint8_t>(lead.following + 1)};
}

DecodedCharacter readUtf16Character(const char* bytes, size_t available) {
    if (available == 0) return {};
    if (available < 2) return replacement(DecodeStatus::Incomplete, available);
    const char32_t unit = utf16Unit(bytes, 0);
    if (unit < 0xD800 || unit > 0xDFFF) return {DecodeStatus::Character, unit, 2};
    if (unit >= 0xDC00) return replacement(DecodeStatus::Invalid, 2);  // a low one alone
    if (available < 4) return replacement(DecodeStatus::Incomplete, available);
    const char32_t low = utf16Unit(bytes, 2);
    // Takes only the high surrogate, since the unit behind it may be a character of its own.
    if (low < 0xDC00 || low > 0xDFFF) return replacement(DecodeStatus::Invalid, 2);
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    return {DecodeStatus::Character, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), 4};
}

DecodedCharacter readCharacter(TextEncoding encoding, const char* bytes, size_t available) {
    switch (encoding) {
        case TextEncoding::Utf8:
            return readUtf8Character(bytes, available);
        case TextEncoding::Utf16LE:
            return readUtf16Character(bytes, available);
        case TextEncoding::CodePage:
            break;
    }
    return available == 0 ? DecodedCharacter{} : replacement(DecodeStatus::Invalid, 1);
}

}  // namespace qel
