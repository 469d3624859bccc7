#include "tools/ParamValues.h"

#include <cctype>
#include <cstdio>

#include "tools/ParamDocs.h"

namespace qeltool {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A whole decimal number with an optional sign and white space around it.
bool isPlainNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t digits = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == digits) return false;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i == s.size();
}

}  // namespace

bool parseHashColour(const std::string& text, int& value) {
    if (text.size() != 7 || text[0] != '#') return false;
    int rgb[3];
    for (int k = 0; k < 3; ++k) {
        const int hi = hexDigit(text[1 + 2 * k]), lo = hexDigit(text[2 + 2 * k]);
        if (hi < 0 || lo < 0) return false;
        rgb[k] = hi * 16 + lo;
    }
    value = rgb[0] + rgb[1] * 256 + rgb[2] * 65536;
    return true;
}

ParamValue readParamValue(const std::string& name, const std::string& value) {
    ParamValue out{value, ""};
    const qel::ParamRow* row = findParamRow(name);
    const ParamDoc* doc = findParamDoc(name);
    if (!row || !doc || row->kind == qel::ParamKind::Text) return out;
    int colour = 0;
    if (doc->colour && parseHashColour(value, colour)) {
        out.text = std::to_string(colour);
        out.warning = "\"" + name + "=" + value + "\" taken as " + out.text +
                      " (the plug-in stores colours as decimal 0x00BBGGRR; give " + out.text +
                      " to other hosts)";
        return out;
    }
    if (isPlainNumber(value)) return out;
    const int stored = qel::parseDecimal(value.c_str());
    std::string hint = doc->colour ? "a decimal colour such as 255 for red, or #RRGGBB"
                                   : "a decimal number";
    out.warning = "\"" + name + "=" + value + "\" is not a number; the plug-in stores " +
                  std::to_string(stored) + ": give " + hint;
    return out;
}

}  // namespace qeltool
