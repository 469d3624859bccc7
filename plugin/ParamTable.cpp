#include "plugin/ParamTable.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>

#include "engine/TextPlugin.h"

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

// clang-format off
constexpr ParamRow kParamRows[] = {
    {QEL_PARAM_DISPLAY_TEXT_FLAG,      "Display Text Flag",   0, ParamKind::Int,         "1",     [](TextPlugin& p) { return intField(p.DisplayTextFlag); }},
    {QEL_PARAM_TEXT_FILE_NAME,         "Text File Name",      1, ParamKind::Text,        "",      [](TextPlugin& p) { return textField(p.TextFileName); }},
    {QEL_PARAM_TRANSITION_IN,          "Transition In",       0, ParamKind::Int,         "0",     [](TextPlugin& p) { return intField(p.TransitionIn); }},
    {QEL_PARAM_TURNLINE_MODE,          "TurnLine Mode",       0, ParamKind::Int,         "0",     [](TextPlugin& p) { return intField(p.TurnLineMode); }},
    {QEL_PARAM_FONT_NAME,              "Font Name",           0, ParamKind::Text,        "Arial", [](TextPlugin& p) { return textField(p.textFont.lfFaceName); }},
    {QEL_PARAM_UNDERLINE,              "Underline",           0, ParamKind::Byte,        "0",     [](TextPlugin& p) { return byteField(p.textFont.lfUnderline); }},
    {QEL_PARAM_DELETELINE,             "Deleteline",          0, ParamKind::Byte,        "0",     [](TextPlugin& p) { return byteField(p.textFont.lfStrikeOut); }},
    {QEL_PARAM_IS_BOLD,                "IsBold",              0, ParamKind::WeightLow8,  "0",     [](TextPlugin& p) { return weightField(p.textFont.lfWeight); }},
    {QEL_PARAM_IS_ITALIC,              "Is??",                0, ParamKind::Byte,        "0",     [](TextPlugin& p) { return byteField(p.textFont.lfItalic); }},
    {QEL_PARAM_TEXT_FONT_SIZE,         "TextFontSize",        0, ParamKind::Int,         "16",    [](TextPlugin& p) { return intField(p.TextFontSize); }},
    {QEL_PARAM_TEXT_LINE_SPACE,        "TextLineSpace",       0, ParamKind::Int,         "0",     [](TextPlugin& p) { return intField(p.TextLineSpace); }},
    {QEL_PARAM_TEXT_COLOR,             "TextColor",           0, ParamKind::Int,         "65535", [](TextPlugin& p) { return intField(p.TextColor); }},
    {QEL_PARAM_TEXT_BG_COLOR,          "TextBgColor",         0, ParamKind::Int,         "0",     [](TextPlugin& p) { return intField(p.TextBgColor); }},
    {QEL_PARAM_BG_MODE,                "BgMode",              0, ParamKind::Int,         "0",     [](TextPlugin& p) { return intField(p.BgMode); }},
    {QEL_PARAM_BG_COLOR,               "BgColor",             0, ParamKind::Int,         "0",     [](TextPlugin& p) { return intField(p.BgColor); }},
    {QEL_PARAM_BG_FILE_NAME,           "BgFileName",          1, ParamKind::Text,        "",      [](TextPlugin& p) { return textField(p.BgFileName); }},
    {QEL_PARAM_DISP_TITLE_FLAG,        "DispTitleFlag",       0, ParamKind::Int,         "0",     [](TextPlugin& p) { return intField(p.DispTitleFlag); }},
    {QEL_PARAM_TITLE_AUTO_CENTER,      "TitleAutoCenter",     0, ParamKind::Int,         "1",     [](TextPlugin& p) { return intField(p.TitleAutoCenter); }},
    {QEL_PARAM_TITLE_STR,              "TitleStr",            0, ParamKind::Text,        "",      [](TextPlugin& p) { return textField(p.TitleStr); }},
    {QEL_PARAM_TITLE_COLOR,            "TitleColor",          0, ParamKind::Int,         "65535", [](TextPlugin& p) { return intField(p.TitleColor); }},
    {QEL_PARAM_TITLE_BG_COLOR,         "TitleBgColor",        0, ParamKind::Int,         "0",     [](TextPlugin& p) { return intField(p.TitleBgColor); }},
    {QEL_PARAM_TITLE_HEIGHT,           "TitleHeight",         0, ParamKind::Int,         "32",    [](TextPlugin& p) { return intField(p.TitleHeight); }},
    {QEL_PARAM_TITLE_FONT_SIZE,        "TitleFontSize",       0, ParamKind::Int,         "32",    [](TextPlugin& p) { return intField(p.TitleFontSize); }},
    {QEL_PARAM_TITLE_FONT_NAME,        "TitleFontName",       0, ParamKind::Text,        "Arial", [](TextPlugin& p) { return textField(p.titleFont.lfFaceName); }},
    {QEL_PARAM_TITLE_FONT_UNDERLINE,   "TitleFontIsUnderLine", 0, ParamKind::Byte,        "0",     [](TextPlugin& p) { return byteField(p.titleFont.lfUnderline); }},
    {QEL_PARAM_TITLE_FONT_ITALIC,      "TitleFontlfItalic",   0, ParamKind::Byte,        "0",     [](TextPlugin& p) { return byteField(p.titleFont.lfItalic); }},
    {QEL_PARAM_TITLE_FONT_WEIGHT,      "TitleFontlfStrikeOut", 0, ParamKind::WeightWhole, "0",     [](TextPlugin& p) { return weightField(p.titleFont.lfWeight); }},
    {QEL_PARAM_DELAY,                  "Delay",               0, ParamKind::Int,         "3",     [](TextPlugin& p) { return intField(p.Delay); }},
};
// clang-format on

constexpr bool rowsInIndexOrder() {
    for (size_t i = 0; i < std::size(kParamRows); ++i)
        if (kParamRows[i].index != i) return false;
    return true;
}
static_assert(std::size(kParamRows) == QEL_PARAM_COUNT, "one row for every parameter index");
static_assert(rowsInIndexOrder(), "each row stands at its parameter index");

}  // namespace

const ParamRow (&kParamTable)[kParamCount] = kParamRows;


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

void initialiseParams(TextPlugin& plugin) {
    for (size_t i = 0; i < kParamCount; ++i) {
        const ParamRow& r = kParamTable[i];
        plugin.paramNames[i] = r.name;
        plugin.paramTypes[i] = r.type;
        setParamValue(plugin, static_cast<uint32_t>(i), r.defaultText);
    }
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
