// The parameter functions behind the exports, on the rows of engine/ParamRows.h. The index
// counts with its low 8 bits only; out of range, the functions answer as the host expects.
#pragma once

#include <array>
#include <cstdint>

#include "engine/ParamRows.h"
#include "engine/Settings.h"

namespace qel {

constexpr const char* kNameOutOfRange = "Warning:Out of Range";
constexpr const char* kValueOutOfRange = "Warning:Out of Range!";

// Where QEL_GetParamValue's text is kept until the next call: the longest value and more.
using ValueText = std::array<char, kPathSize + 4>;

const char* paramName(uint32_t index);
int32_t paramType(uint32_t index);
// The value as text, in out or, out of range, the warning text.
const char* paramValue(Settings& settings, uint32_t index, ValueText& out);
// 1 when stored. 0 for an index out of range, a null text, or a text longer than its array.
uint8_t setParamValue(Settings& settings, uint32_t index, const char* text);

}  // namespace qel
