// The 28 named parameters: one table of rows from which names, type codes, defaults and
// the text conversions both ways are derived. The indices are the QEL_PARAM_ constants of
// the host's header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/TextPlugin.h"
#include "include/qeltext.h"
#include "platform/RelaxedAtomic.h"

namespace qel {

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

// One parameter: its index (QEL_PARAM_...), exact name, type code, kind, the value every new
// instance starts with (as the text QEL_SetParamValue would take) and where it lives.
struct ParamRow {
    uint32_t index;
    const char* name;
    int32_t type;  // 1: a file path; 0: anything else
    ParamKind kind;
    const char* defaultText;
    ParamField (*field)(TextPlugin&);
};

// The rows in index order, one for every index below QEL_PARAM_COUNT.
extern const ParamRow (&kParamTable)[kParamCount];

constexpr const char* kNameOutOfRange = "Warning:Out of Range";
constexpr const char* kValueOutOfRange = "Warning:Out of Range!";

// Reads a decimal number as the parameter texts do: leading white space, one optional sign,
// digits up to the first other character; no digits gives 0; overflow wraps modulo 2^32.
int32_t parseDecimal(const char* text);

// Gives a new instance its parameter names, type codes and every row's default.
void initialiseParams(TextPlugin& plugin);

// The parameter functions behind the exports; index counts with its low 8 bits only.
const char* paramName(TextPlugin& plugin, uint32_t index);
int32_t paramType(TextPlugin& plugin, uint32_t index);
const char* paramValue(TextPlugin& plugin, uint32_t index);
// 1 when stored. 0 for an index out of range, a null text, or a text longer than its array.
uint8_t setParamValue(TextPlugin& plugin, uint32_t index, const char* text);

}  // namespace qel
