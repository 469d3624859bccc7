/*
 * Turns Unicode input into output bytes in one pass over its form C characters. Both conversions
 * start with readNormalised and leave decoded false, with the error set, when that fails. For a
 * code page, each character beyond ASCII is tried as itself, then as its look-alike, and then
 * becomes '?' with an entry in missing. The two describe functions turn the recorded characters
 * into message text.
 */
#include "tools/Convert.h"

#include <algorithm>
#include <cstdio>

#include "tools/LookAlikeCharacters.h"
#include "tools/UnicodeNormalize.h"

namespace qeltool {

namespace {

// The input's characters in form C; false with the error when it is no Unicode text.
bool readNormalised(const std::string& input, std::u32string& text, DecodeError& error) {
    std::u32string decoded;
    if (!decodeUnicodeText(input, decoded, error)) return false;
    text = normalizeToNfc(decoded);
    return true;
}

// Writes the code page's look-alike of c; false when it has none.
bool encodeLookAlike(char32_t c, CodePage& codePage, Conversion& result) {
    const char32_t windows = lookAlikeFor(codePage.number(), c);
    std::string bytes;
    if (windows == 0 || !codePage.encode(windows, bytes)) return false;
    result.bytes += bytes;
    // A look-alike's bytes are written every time, but the pair is recorded only at its first
    // appearance.
    const bool listed = std::any_of(result.substituted.begin(), result.substituted.end(),
                                    [c](const Substitution& s) { return s.code == c; });
    if (!listed) result.substituted.push_back({c, bytes});
    return true;
}

}  // namespace

Conversion convertToCodePage(const std::string& input, CodePage& codePage) {
    Conversion result;
    std::u32string text;
    if (!readNormalised(input, text, result.error)) return result;
    result.decoded = true;
    // Positions are counted in the normalised text, so a letter and an accent that compose into
    // one character take one column.
    size_t line = 1, column = 0;
    for (char32_t c : text) {
        ++column;
        if (c < 0x80) {
            result.bytes += static_cast<char>(c);
        } else if (!codePage.encode(c, result.bytes) && !encodeLookAlike(c, codePage, result)) {
            result.missing.push_back({line, column, c});
            result.bytes += '?';
        }
        if (c == U'\n') {
            ++line;
            column = 0;
        }
    }
    return result;
}

Conversion convertToUtf8(const std::string& input) {
    Conversion result;
    std::u32string text;
    if (!readNormalised(input, text, result.error)) return result;
    result.decoded = true;
    result.bytes = "\xEF\xBB\xBF";
    for (char32_t c : text) appendUtf8(result.bytes, c);
    return result;
}

std::string describeSubstitution(const Substitution& substitution) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(substitution.code));
    std::string out = code;
    appendUtf8(out, substitution.code);
    out += " written as 0x";
    for (char b : substitution.bytes) {
        char hex[4];
        // The cast through uint8_t keeps a byte such as 0x81 from being sign-extended to FFFFFF81,
        // which would not fit in hex.
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<uint8_t>(b)));
        out += hex;
    }
    return out;
}

std::string describeCharacter(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    std::string out = text;
    // Control characters (below 0x20, 0x7F and 0x80 to 0x9F) are given by code alone, since
    // printing them could upset the message.
    if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0)) {
        out += " '";
        appendUtf8(out, code);
        out += "'";
    }
    return out;
}

}  // namespace qeltool
