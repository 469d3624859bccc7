#include "plugin/ParamTable.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "plugin/TextPlugin.h"

namespace qel {

namespace {

ParamField intField(RelaxedAtomic<int32_t>& v) {
    ParamField f;
    f.integer = &v;
    return f;
}
ParamField byteField(uint8_t& v) {
    ParamField f;
    f.byte = &v;
    return f;
}
ParamField weightField(int32_t& v) {
    ParamField f;
    f.weight = &v;
    return f;
}
template <size_t N>
ParamField textField(char (&v)[N]) {
    ParamField f;
    f.text = v;
    f.textSize = N;
    return f;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool inRange(uint32_t index, uint8_t& row) {
    row = static_cast<uint8_t>(index & 0xFFu);
    return row < kParamCount;
}

}  // namespace

// clang-format off
const ParamRow kParamTable[28] = {
    {"Display Text Flag",    0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.DisplayTextFlag); }},
    {"Text File Name",       1, ParamKind::Text,       [](TextPlugin& p) { return textField(p.TextFileName); }},
    {"Transition In",        0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TransitionIn); }},
    {"TurnLine Mode",        0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TurnLineMode); }},
    {"Font Name",            0, ParamKind::Text,       [](TextPlugin& p) { return textField(p.textFont.lfFaceName); }},
    {"Underline",            0, ParamKind::Byte,       [](TextPlugin& p) { return byteField(p.textFont.lfUnderline); }},
    {"Deleteline",           0, ParamKind::Byte,       [](TextPlugin& p) { return byteField(p.textFont.lfStrikeOut); }},
    {"IsBold",               0, ParamKind::WeightLow8, [](TextPlugin& p) { return weightField(p.textFont.lfWeight); }},
    {"Is??",                 0, ParamKind::Byte,       [](TextPlugin& p) { return byteField(p.textFont.lfItalic); }},
    {"TextFontSize",         0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TextFontSize); }},
    {"TextLineSpace",        0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TextLineSpace); }},
    {"TextColor",            0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TextColor); }},
    {"TextBgColor",          0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TextBgColor); }},
    {"BgMode",               0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.BgMode); }},
    {"BgColor",              0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.BgColor); }},
    {"BgFileName",           1, ParamKind::Text,       [](TextPlugin& p) { return textField(p.BgFileName); }},
    {"DispTitleFlag",        0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.DispTitleFlag); }},
    {"TitleAutoCenter",      0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TitleAutoCenter); }},
    {"TitleStr",             0, ParamKind::Text,       [](TextPlugin& p) { return textField(p.TitleStr); }},
    {"TitleColor",           0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TitleColor); }},
    {"TitleBgColor",         0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TitleBgColor); }},
    {"TitleHeight",          0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TitleHeight); }},
    {"TitleFontSize",        0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.TitleFontSize); }},
    {"TitleFontName",        0, ParamKind::Text,       [](TextPlugin& p) { return textField(p.titleFont.lfFaceName); }},
    {"TitleFontIsUnderLine", 0, ParamKind::Byte,       [](TextPlugin& p) { return byteField(p.titleFont.lfUnderline); }},
    {"TitleFontlfItalic",    0, ParamKind::Byte,       [](TextPlugin& p) { return byteField(p.titleFont.lfItalic); }},
    {"TitleFontlfStrikeOut", 0, ParamKind::WeightWhole,[](TextPlugin& p) { return weightField(p.titleFont.lfWeight); }},
    {"Delay",                0, ParamKind::Int,        [](TextPlugin& p) { return intField(p.Delay); }},
};
// clang-format on

int32_t parseDecimal(const char* text) {
    if (text == nullptr) return 0;
    const char* s = text;
    while (isSpace(*s)) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    uint32_t value = 0;
    while (*s >= '0' && *s <= '9') {
        value = value * 10u + static_cast<uint32_t>(*s - '0');
        ++s;
    }
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

const char* paramName(TextPlugin& plugin, uint32_t index) {
    uint8_t row;
    if (!inRange(index, row)) return kNameOutOfRange;
    return plugin.paramNames[row].c_str();
}

int32_t paramType(TextPlugin& plugin, uint32_t index) {
    uint8_t row;
    if (!inRange(index, row)) return -1;
    return plugin.paramTypes[row];
}

const char* paramValue(TextPlugin& plugin, uint32_t index) {
    uint8_t row;
    if (!inRange(index, row)) return kValueOutOfRange;
    const ParamRow& r = kParamTable[row];
    ParamField f = r.field(plugin);
    char* out = plugin.valueText;
    const size_t size = sizeof plugin.valueText;
    switch (r.kind) {
        case ParamKind::Int:
            std::snprintf(out, size, "%d", static_cast<int>(f.integer->load()));
            break;
        case ParamKind::Byte: {
            std::lock_guard<std::mutex> guard(plugin.settingsLock);
            std::snprintf(out, size, "%u", static_cast<unsigned>(*f.byte));
            break;
        }
        case ParamKind::WeightLow8:
        case ParamKind::WeightWhole: {
            std::lock_guard<std::mutex> guard(plugin.settingsLock);
            std::snprintf(out, size, "%d", static_cast<int>(*f.weight / 100));
            break;
        }
        case ParamKind::Text: {
            std::lock_guard<std::mutex> guard(plugin.settingsLock);
            size_t n = strnlen(f.text, f.textSize - 1);
            std::memcpy(out, f.text, n);
            out[n] = '\0';
            break;
        }
    }
    return out;
}

uint8_t setParamValue(TextPlugin& plugin, uint32_t index, const char* text) {
    uint8_t row;
    if (!inRange(index, row) || text == nullptr) return 0;
    const ParamRow& r = kParamTable[row];
    ParamField f = r.field(plugin);
    if (r.kind == ParamKind::Text) {
        size_t n = strnlen(text, f.textSize);
        if (n >= f.textSize) return 0;  // does not fit: refused, nothing changes
        std::lock_guard<std::mutex> guard(plugin.settingsLock);
        std::memcpy(f.text, text, n + 1);
        return 1;
    }
    const uint32_t number = static_cast<uint32_t>(parseDecimal(text));
    switch (r.kind) {
        case ParamKind::Int:
            f.integer->store(static_cast<int32_t>(number));
            break;
        case ParamKind::Byte: {
            std::lock_guard<std::mutex> guard(plugin.settingsLock);
            *f.byte = static_cast<uint8_t>(number & 0xFFu);
            break;
        }
        case ParamKind::WeightLow8: {
            std::lock_guard<std::mutex> guard(plugin.settingsLock);
            *f.weight = static_cast<int32_t>((number & 0xFFu) * 100u);
            break;
        }
        case ParamKind::WeightWhole: {
            std::lock_guard<std::mutex> guard(plugin.settingsLock);
            *f.weight = static_cast<int32_t>(number * 100u);
            break;
        }
        case ParamKind::Text:
            break;
    }
    return 1;
}

}  // namespace qel
