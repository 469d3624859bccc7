// The 28 named parameters: one table of rows from which names, type codes, defaults, the
// text conversions both ways and the options sheet's copy are derived. The indices are the
// QEL_PARAM_ constants of the host's header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Settings.h"
#include "include/qeltext.h"
#include "platform/FontRecord.h"
#include "platform/RelaxedAtomic.h"

namespace qel {

enum class ParamKind {
    Int,          // signed 32-bit setting, decimal
    Byte,         // 8-bit member of a font record, 0..255; a parsed number keeps its low 8 bits
    WeightLow8,   // lfWeight in hundreds; a parsed number is cut to 8 bits before x 100
    WeightWhole,  // lfWeight in hundreds; the whole parsed number x 100
    Text,         // zero-terminated character array, exchanged unchanged
};

// The field of the options sheet a parameter travels to and back from: a field of the
// Text, Title or Background page, or the Text or Title page's font record, inside which
// the parameter travels with the whole record.
enum class SheetField {
    TextDisplayFlag,
    TextFilePath,
    TextTransition,
    TextLineMode,
    TextColor,
    TextBgColor,
    TextHeight,
    TextLineSpace,
    TextDelay,
    TextFont,
    TitleDisplayFlag,
    TitleAutoCenter,
    TitleText,
    TitleHeight,
    TitleFontHeight,
    TitleColor,
    TitleBgColor,
    TitleFont,
    BackgroundMode,
    BackgroundColor,
    BackgroundPicture,
};

// Where a parameter's value lives in the settings: one of the first four is set, and for a
// member of a font record, the record too.
struct ParamField {
    RelaxedAtomic<int32_t>* integer = nullptr;
    int32_t* weight = nullptr;
    uint8_t* byte = nullptr;
    char* text = nullptr;
    size_t textSize = 0;         // the array's size, terminating zero included
    FontRecord* font = nullptr;  // the record the value lies in
};

// One parameter: its index (QEL_PARAM_...), exact name, type code, kind, the value every new
// instance starts with (as the text QEL_SetParamValue would take), the sheet's field for it
// and where it lives.
struct ParamRow {
    uint32_t index;
    const char* name;
    int32_t type;  // 1: a file path; 0: anything else
    ParamKind kind;
    const char* defaultText;
    SheetField sheet;
    ParamField (*field)(Settings::Values&);
};

// The rows in index order, one for every index below QEL_PARAM_COUNT.
extern const ParamRow (&kParamTable)[kParamCount];

// Reads a decimal number as the parameter texts do: leading white space, one optional sign,
// digits up to the first other character; no digits gives 0; overflow wraps modulo 2^32.
int32_t parseDecimal(const char* text);

// A parameter's value from its text, converted as the row's kind says, with the lock that
// `fields` holds. False, and nothing changes, for a text longer than its array.
bool storeParamText(const Settings::Fields& fields, const ParamRow& row, const char* text);
// The value as text into out (size bytes, at least 1), always zero-terminated.
void formatParamText(const Settings::Fields& fields, const ParamRow& row, char* out, size_t size);

}  // namespace qel
