#include "tools/Convert.h"

#include <cstdio>

namespace qeltool {

Conversion convertToCodePage(const std::string& input, CodePage& codePage) {
    Conversion result;
    std::u32string text;
    if (!decodeUnicodeText(input, text, result.error)) return result;
    result.decoded = true;
    size_t line = 1, column = 0;
    for (char32_t c : text) {
        ++column;
        if (c < 0x80) {
            result.bytes += static_cast<char>(c);
        } else if (!codePage.encode(c, result.bytes)) {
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

std::string describeCharacter(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    std::string out = text;
    if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0)) {
        out += " '";
        appendUtf8(out, code);
        out += "'";
    }
    return out;
}

}  // namespace qeltool
