// The 28 named parameters: one table of rows from which names, type codes, defaults and
// the text conversions both ways are derived.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/RelaxedAtomic.h"

namespace qel {

class TextPlugin;

enum class ParamIndex : uint8_t {
    DisplayTextFlag = 0,
    TextFileName = 1,
    TransitionIn = 2,
    TurnLineMode = 3,
    FontName = 4,
    Underline = 5,
    Deleteline = 6,
    IsBold = 7,
    IsItalic = 8,
    TextFontSize = 9,
    TextLineSpace = 10,
    TextColor = 11,
    TextBgColor = 12,
    BgMode = 13,
    BgColor = 14,
    BgFileName = 15,
    DispTitleFlag = 16,
    TitleAutoCenter = 17,
    TitleStr = 18,
    TitleColor = 19,
    TitleBgColor = 20,
    TitleHeight = 21,
    TitleFontSize = 22,
    TitleFontName = 23,
    TitleFontIsUnderLine = 24,
    TitleFontlfItalic = 25,
    TitleFontlfStrikeOut = 26,
    Delay = 27,
};

enum class ParamKind {
    Int,          // signed 32-bit setting, decimal
    Byte,         // 8-bit member of a font record, 0..255; a parsed number keeps its low 8 bits
    WeightLow8,   // lfWeight in hundreds; a parsed number is cut to 8 bits before x 100
    WeightWhole,  // lfWeight in hundreds; the whole parsed number x 100
    Text,         // zero-terminated character array, exchanged unchanged
};

// Where a parameter's value lives in an instance; exactly one pointer is set.
struct ParamField {
    RelaxedAtomic<int32_t>* integer = nullptr;
    int32_t* weight = nullptr;
    uint8_t* byte = nullptr;
    char* text = nullptr;
    size_t textSize = 0;  // the array's size, terminating zero included
};

struct ParamRow {
    const char* name;
    int32_t type;  // 1: a file path; 0: anything else
    ParamKind kind;
    ParamField (*field)(TextPlugin&);
};

extern const ParamRow kParamTable[28];

constexpr const char* kNameOutOfRange = "Warning:Out of Range";
constexpr const char* kValueOutOfRange = "Warning:Out of Range!";

// Reads a decimal number as the parameter texts do: leading white space, one optional sign,
// digits up to the first other character; no digits gives 0; overflow wraps modulo 2^32.
int32_t parseDecimal(const char* text);

// The parameter functions behind the exports; index counts with its low 8 bits only.
const char* paramName(TextPlugin& plugin, uint32_t index);
int32_t paramType(TextPlugin& plugin, uint32_t index);
const char* paramValue(TextPlugin& plugin, uint32_t index);
// 1 when stored. 0 for an index out of range, a null text, or a text longer than its array.
uint8_t setParamValue(TextPlugin& plugin, uint32_t index, const char* text);

}  // namespace qel
