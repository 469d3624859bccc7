/*
 * Recognises the Unicode form of a byte string and converts between bytes and code points.
 * Detection looks for a byte-order mark first and then at where NUL bytes fall; its answer picks
 * the decoder and how many leading bytes to skip. The decoders append to the caller's string and
 * stop at the first bad sequence, so after a failure the characters before it are already there.
 * Errors carry a byte offset from the start of the whole input, not from where decoding began.
 */
#include "tools/Unicode.h"

#include <cstdio>

namespace qeltool {

namespace {

uint8_t at(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }

std::string hexByte(uint8_t b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

// Returns false in every case, so a decoder can record the error and leave in one statement.
bool fail(DecodeError& error, size_t offset, std::string what) {
    error.offset = offset;
    error.what = std::move(what);
    return false;
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

UnicodeForm detectUnicodeForm(const std::string& bytes) {
    const size_t n = bytes.size();
    if (n >= 3 && at(bytes, 0) == 0xEF && at(bytes, 1) == 0xBB && at(bytes, 2) == 0xBF)
        return UnicodeForm::Utf8Bom;
    if (n >= 2 && at(bytes, 0) == 0xFF && at(bytes, 1) == 0xFE) return UnicodeForm::Utf16LE;
    if (n >= 2 && at(bytes, 0) == 0xFE && at(bytes, 1) == 0xFF) return UnicodeForm::Utf16BE;
    // Unmarked UTF-16: most ASCII characters leave a NUL in the other byte of their unit.
    // A text file of the code page has no NUL bytes at all.
    size_t evenNul = 0, oddNul = 0;
    // Looks at whole two-byte units; an odd last byte is left out of the counts.
    for (size_t i = 0; i + 1 < n; i += 2) {
        if (at(bytes, i) == 0) ++evenNul;
        if (at(bytes, i + 1) == 0) ++oddNul;
    }
    const size_t units = n / 2;
    if (units >= 1) {
        // Needs NUL in more than half of the units on one side and in few on the other. "Hi" in
        // little endian is 48 00 69 00: 2 units, oddNul 2, evenNul 0, so 4 > 2 and 0 < 9 hold. The
        // 7 lets very short texts pass with no NUL on the other side, while a single unit of 00 00
        // fails, since 8 < 8 is false.
        if (oddNul * 2 > units && evenNul * 8 < units + 7) return UnicodeForm::Utf16LE;
        if (evenNul * 2 > units && oddNul * 8 < units + 7) return UnicodeForm::Utf16BE;
    }
    return UnicodeForm::None;
}

// UTF-16 can be detected without a mark, so its bytes are looked at again; otherwise two bytes of
// real text would be skipped. Utf8Bom is detected by the mark alone, so 3 needs no second look.
size_t byteOrderMarkLength(const std::string& bytes, UnicodeForm form) {
    switch (form) {
        case UnicodeForm::Utf8Bom:
            return 3;
        case UnicodeForm::Utf16LE:
            return bytes.size() >= 2 && at(bytes, 0) == 0xFF && at(bytes, 1) == 0xFE ? 2 : 0;
        case UnicodeForm::Utf16BE:
            return bytes.size() >= 2 && at(bytes, 0) == 0xFE && at(bytes, 1) == 0xFF ? 2 : 0;
        case UnicodeForm::None:
            break;
    }
    return 0;
}

// Runs the strict decoder and throws its output away, so a single bad sequence anywhere makes the
// answer false.
bool isUtf8WithNonAscii(const std::string& bytes) {
    bool nonAscii = false;
    for (char c : bytes)
        if (static_cast<uint8_t>(c) >= 0x80) nonAscii = true;
    if (!nonAscii) return false;
    std::u32string ignored;
    DecodeError error;
    return decodeUtf8(bytes, 0, ignored, error);
}

bool decodeUtf8(const std::string& bytes, size_t start, std::u32string& out, DecodeError& error) {
    const size_t n = bytes.size();
    size_t i = start;
    while (i < n) {
        const uint8_t b = at(bytes, i);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        size_t length;
        char32_t code;
        char32_t least;
        // The ranges leave out 80 to BF, which can only continue a character, C0 and C1, which
        // could only start overlong forms, and F5 upwards, which would lie beyond U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, code = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, code = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, code = b & 0x07, least = 0x10000;
        } else {
            return fail(error, i, "byte " + hexByte(b) + " cannot start a UTF-8 character");
        }
        // Must come before the loop below, which reads length - 1 further bytes without testing
        // the end.
        if (n - i < length) return fail(error, i, "the UTF-8 character is cut off by the end");
        for (size_t k = 1; k < length; ++k) {
            const uint8_t c = at(bytes, i + k);
            if ((c & 0xC0) != 0x80)
                return fail(error, i, "byte " + hexByte(c) + " does not continue a UTF-8 character");
            // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends
            // as 0x20AC.
            code = (code << 6) | (c & 0x3F);
        }
        // The first byte alone does not rule out every overlong form: E0 9F BF gives 0x7FF, below
        // the 0x800 that three bytes need. Likewise the next test is needed for ED A0 80, the
        // surrogate D800, and for F4 90 80 80, which is 0x110000.
        if (code < least) return fail(error, i, "an overlong UTF-8 form");
        if (isSurrogate(code) || code > 0x10FFFF)
            return fail(error, i, "a UTF-8 form of a value that is no character");
        out.push_back(code);
        i += length;
    }
    return true;
}

bool decodeUtf16(const std::string& bytes, size_t start, bool littleEndian, std::u32string& out,
                 DecodeError& error) {
    const size_t n = bytes.size();
    // Testing start > n first keeps the subtraction from wrapping around. An even remainder
    // guarantees that unit can read both of its bytes at every step below.
    if (start > n || (n - start) % 2 != 0)
        return fail(error, n == 0 ? 0 : n - 1, "UTF-16 text with an odd number of bytes");
    auto unit = [&](size_t i) -> char32_t {
        return littleEndian ? (at(bytes, i) | (at(bytes, i + 1) << 8))
                            : ((at(bytes, i) << 8) | at(bytes, i + 1));
    };
    size_t i = start;
    while (i < n) {
        const char32_t u = unit(i);
        if (u < 0xD800 || u > 0xDFFF) {
            out.push_back(u);
            i += 2;
            continue;
        }
        if (u >= 0xDC00) return fail(error, i, "a UTF-16 low surrogate without its high one");
        if (n - i < 4) return fail(error, i, "a UTF-16 high surrogate cut off by the end");
        const char32_t low = unit(i + 2);
        if (low < 0xDC00 || low > 0xDFFF)
            return fail(error, i, "a UTF-16 high surrogate without its low one");
        // Each half gives ten bits. For D83D DE00, 0x3D shifted by 10 is 0xF400, plus 0x200 and
        // 0x10000 gives 0x1F600.
        out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 4;
    }
    return true;
}

bool decodeUnicodeText(const std::string& bytes, std::u32string& out, DecodeError& error) {
    const UnicodeForm form = detectUnicodeForm(bytes);
    const size_t skip = byteOrderMarkLength(bytes, form);
    if (form == UnicodeForm::Utf16LE) return decodeUtf16(bytes, skip, true, out, error);
    if (form == UnicodeForm::Utf16BE) return decodeUtf16(bytes, skip, false, out, error);
    return decodeUtf8(bytes, skip, out, error);
}

// The value is not checked: a surrogate is written as three bytes, which decodeUtf8 then refuses.
// By example, U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace qeltool
