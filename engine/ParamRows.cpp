/*
 * Turns parameter texts into settings and back, driven by one constant table. A row's function
 * finds the parameter's place in the settings values, and its kind picks the conversion;
 * storeParamText and formatParamText both look the place up through the Fields object they are
 * given, then switch on the kind. The table's order is checked at compile time, so a parameter
 * index can serve directly as a row number. Numbers go through parseDecimal, which accepts
 * whatever it gets, while a text that does not fit is refused.
 */
#include "engine/ParamRows.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace qel {

namespace {

using Values = Settings::Values;

// Sets only the integer pointer. The conversions follow the pointer of the row's kind without a
// null check, so a row's kind and its field function must agree.
ParamField intField(RelaxedAtomic<int32_t>& v) {
    ParamField f;
    f.integer = &v;
    return f;
}
// The record goes along because the options sheet exchanges the whole font, not this single
// member.
ParamField byteField(uint8_t& v, FontRecord& font) {
    ParamField f;
    f.byte = &v;
    f.font = &font;
    return f;
}
// Serves both weight kinds: they share the field and differ only in how storeParamText cuts the
// number.
ParamField weightField(FontRecord& font) {
    ParamField f;
    f.weight = &font.lfWeight;
    f.font = &font;
    return f;
}
// The size comes from the array's type, so it follows when the array is resized; a bare char
// pointer does not compile here.
template <size_t N>
ParamField textField(char (&v)[N]) {
    ParamField f;
    f.text = v;
    f.textSize = N;
    return f;
}
// A text field like the others, with the record added afterwards.
ParamField faceField(FontRecord& font) {
    ParamField f = textField(font.lfFaceName);
    f.font = &font;
    return f;
}

// A fixed list, so the result does not depend on the locale, and a negative char is harmless,
// which it would not be for the library's isspace.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

using K = ParamKind;
using S = SheetField;

// clang-format off
constexpr ParamRow kParamRows[] = {
    {QEL_PARAM_DISPLAY_TEXT_FLAG,    "Display Text Flag",    0, K::Int,         "1",     S::TextDisplayFlag,   [](Values& v) { return intField(v.displayTextFlag); }},
    {QEL_PARAM_TEXT_FILE_NAME,       "Text File Name",       1, K::Text,        "",      S::TextFilePath,      [](Values& v) { return textField(v.textFileName); }},
    {QEL_PARAM_TRANSITION_IN,        "Transition In",        0, K::Int,         "0",     S::TextTransition,    [](Values& v) { return intField(v.transitionIn); }},
    {QEL_PARAM_TURNLINE_MODE,        "TurnLine Mode",        0, K::Int,         "0",     S::TextLineMode,      [](Values& v) { return intField(v.turnLineMode); }},
    {QEL_PARAM_FONT_NAME,            "Font Name",            0, K::Text,        "Arial", S::TextFont,          [](Values& v) { return faceField(v.textFont); }},
    {QEL_PARAM_UNDERLINE,            "Underline",            0, K::Byte,        "0",     S::TextFont,          [](Values& v) { return byteField(v.textFont.lfUnderline, v.textFont); }},
    {QEL_PARAM_DELETELINE,           "Deleteline",           0, K::Byte,        "0",     S::TextFont,          [](Values& v) { return byteField(v.textFont.lfStrikeOut, v.textFont); }},
    {QEL_PARAM_IS_BOLD,              "IsBold",               0, K::WeightLow8,  "0",     S::TextFont,          [](Values& v) { return weightField(v.textFont); }},
    {QEL_PARAM_IS_ITALIC,            "Is??",                 0, K::Byte,        "0",     S::TextFont,          [](Values& v) { return byteField(v.textFont.lfItalic, v.textFont); }},
    {QEL_PARAM_TEXT_FONT_SIZE,       "TextFontSize",         0, K::Int,         "16",    S::TextHeight,        [](Values& v) { return intField(v.textFontSize); }},
    {QEL_PARAM_TEXT_LINE_SPACE,      "TextLineSpace",        0, K::Int,         "0",     S::TextLineSpace,     [](Values& v) { return intField(v.textLineSpace); }},
    {QEL_PARAM_TEXT_COLOR,           "TextColor",            0, K::Int,         "65535", S::TextColor,         [](Values& v) { return intField(v.textColor); }},
    {QEL_PARAM_TEXT_BG_COLOR,        "TextBgColor",          0, K::Int,         "0",     S::TextBgColor,       [](Values& v) { return intField(v.textBgColor); }},
    {QEL_PARAM_BG_MODE,              "BgMode",               0, K::Int,         "0",     S::BackgroundMode,    [](Values& v) { return intField(v.bgMode); }},
    {QEL_PARAM_BG_COLOR,             "BgColor",              0, K::Int,         "0",     S::BackgroundColor,   [](Values& v) { return intField(v.bgColor); }},
    {QEL_PARAM_BG_FILE_NAME,         "BgFileName",           1, K::Text,        "",      S::BackgroundPicture, [](Values& v) { return textField(v.bgFileName); }},
    {QEL_PARAM_DISP_TITLE_FLAG,      "DispTitleFlag",        0, K::Int,         "0",     S::TitleDisplayFlag,  [](Values& v) { return intField(v.dispTitleFlag); }},
    {QEL_PARAM_TITLE_AUTO_CENTER,    "TitleAutoCenter",      0, K::Int,         "1",     S::TitleAutoCenter,   [](Values& v) { return intField(v.titleAutoCenter); }},
    {QEL_PARAM_TITLE_STR,            "TitleStr",             0, K::Text,        "",      S::TitleText,         [](Values& v) { return textField(v.titleStr); }},
    {QEL_PARAM_TITLE_COLOR,          "TitleColor",           0, K::Int,         "65535", S::TitleColor,        [](Values& v) { return intField(v.titleColor); }},
    {QEL_PARAM_TITLE_BG_COLOR,       "TitleBgColor",         0, K::Int,         "0",     S::TitleBgColor,      [](Values& v) { return intField(v.titleBgColor); }},
    {QEL_PARAM_TITLE_HEIGHT,         "TitleHeight",          0, K::Int,         "32",    S::TitleHeight,       [](Values& v) { return intField(v.titleHeight); }},
    {QEL_PARAM_TITLE_FONT_SIZE,      "TitleFontSize",        0, K::Int,         "32",    S::TitleFontHeight,   [](Values& v) { return intField(v.titleFontSize); }},
    {QEL_PARAM_TITLE_FONT_NAME,      "TitleFontName",        0, K::Text,        "Arial", S::TitleFont,         [](Values& v) { return faceField(v.titleFont); }},
    {QEL_PARAM_TITLE_FONT_UNDERLINE, "TitleFontIsUnderLine", 0, K::Byte,        "0",     S::TitleFont,         [](Values& v) { return byteField(v.titleFont.lfUnderline, v.titleFont); }},
    {QEL_PARAM_TITLE_FONT_ITALIC,    "TitleFontlfItalic",    0, K::Byte,        "0",     S::TitleFont,         [](Values& v) { return byteField(v.titleFont.lfItalic, v.titleFont); }},
    {QEL_PARAM_TITLE_FONT_WEIGHT,    "TitleFontlfStrikeOut", 0, K::WeightWhole, "0",     S::TitleFont,         [](Values& v) { return weightField(v.titleFont); }},
    {QEL_PARAM_DELAY,                "Delay",                0, K::Int,         "3",     S::TextDelay,         [](Values& v) { return intField(v.delay); }},
};
// clang-format on

constexpr bool rowsInIndexOrder() {
    // Runs in the compiler: a row inserted or moved out of place stops the build instead of
    // shifting other parameters' values.
    for (size_t i = 0; i < std::size(kParamRows); ++i)
        if (kParamRows[i].index != i) return false;
    return true;
}
// Catches a missing or surplus row, which the order check alone would not: a table cut short at
// its end is still in order.
static_assert(std::size(kParamRows) == QEL_PARAM_COUNT, "one row for every parameter index");
static_assert(rowsInIndexOrder(), "each row stands at its parameter index");

}  // namespace

// A reference to the whole array, so users outside see its length in the type, and a length other
// than kParamCount does not compile.
const ParamRow (&kParamTable)[kParamCount] = kParamRows;

// Never fails: null, an empty text and one without digits all give 0, so a caller cannot tell
// these from a real "0".
int32_t parseDecimal(const char* text) {
    if (text == nullptr) return 0;
    const char* s = text;
    while (isSpace(*s)) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    // Unsigned, because overflow then wraps by definition, where signed overflow would be
    // undefined: "4294967297" gives 1.
    uint32_t value = 0;
    while (*s >= '0' && *s <= '9') {
        value = value * 10u + static_cast<uint32_t>(*s - '0');
        ++s;
    }
    // Negated while still unsigned, which also covers the lowest value: "-2147483648" comes out
    // exactly.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

bool storeParamText(const Settings::Fields& fields, const ParamRow& row, const char* text) {
    if (text == nullptr) return false;
    const ParamField f = fields[row];
    if (row.kind == ParamKind::Text) {
        // Looks no further than the array's size. For an array of 4, "abc" gives 3 and fits with
        // its zero; "abcd" gives 4 and is refused.
        const size_t n = strnlen(text, f.textSize);
        if (n >= f.textSize) return false;  // does not fit: refused, nothing changes
        std::memcpy(f.text, text, n + 1);
        return true;
    }
    // Numeric kinds refuse nothing but null: "abc" stores 0, and the call returns true.
    const uint32_t number = static_cast<uint32_t>(parseDecimal(text));
    switch (row.kind) {
        case ParamKind::Int:
            f.integer->store(static_cast<int32_t>(number));
            break;
        // Only the low 8 bits stay: "256" stores 0 and "-1" stores 255.
        case ParamKind::Byte:
            *f.byte = static_cast<uint8_t>(number & 0xFFu);
            break;
        // The cut comes before the multiplication: "7" stores 700, and so does "263", since 263 &
        // 255 is 7.
        case ParamKind::WeightLow8:
            *f.weight = static_cast<int32_t>((number & 0xFFu) * 100u);
            break;
        // No cut here: "263" stores 26300. The product is unsigned, so a huge number wraps.
        case ParamKind::WeightWhole:
            *f.weight = static_cast<int32_t>(number * 100u);
            break;
        // Texts have returned above; the case is there so that the switch names every kind.
        case ParamKind::Text:
            break;
    }
    return true;
}

// A size of 0 is not allowed: size - 1 would wrap and the text branch would write past the buffer.
void formatParamText(const Settings::Fields& fields, const ParamRow& row, char* out, size_t size) {
    const ParamField f = fields[row];
    switch (row.kind) {
        case ParamKind::Int:
            std::snprintf(out, size, "%d", static_cast<int>(f.integer->load()));
            break;
        case ParamKind::Byte:
            std::snprintf(out, size, "%u", static_cast<unsigned>(*f.byte));
            break;
        case ParamKind::WeightLow8:
        case ParamKind::WeightWhole:
            // Undoes the x 100 of the store for both kinds; the division drops the rest, so a
            // weight of 450 reads as "4".
            std::snprintf(out, size, "%d", static_cast<int>(*f.weight / 100));
            break;
        case ParamKind::Text: {
            // Stops one short of the array's size, so even a field without its zero is read within
            // its bounds.
            size_t n = strnlen(f.text, f.textSize - 1);
            // A short buffer gets the start of the text without any sign of the cut: size 4 turns
            // "Arial" into "Ari".
            if (n > size - 1) n = size - 1;
            std::memcpy(out, f.text, n);
            out[n] = '\0';
            break;
        }
    }
}

}  // namespace qel
