/*
 * Maps the host's index to a row of kParamTable, then reads or stores the setting through that
 * row. Each function checks the index before it touches the table.
 */
#include "plugin/ParamTable.h"

namespace qel {

namespace {

// Bits 8 to 31 are dropped before the check, so 0x102 selects the same row as 2.
bool inRange(uint32_t index, uint8_t& row) {
    row = static_cast<uint8_t>(index & 0xFFu);
    return row < kParamCount;
}

}  // namespace

const char* paramName(uint32_t index) {
    uint8_t row;
    if (!inRange(index, row)) return kNameOutOfRange;
    return kParamTable[row].name;
}

int32_t paramType(uint32_t index) {
    uint8_t row;
    if (!inRange(index, row)) return -1;
    return kParamTable[row].type;
}

const char* paramValue(Settings& settings, uint32_t index, ValueText& out) {
    uint8_t row;
    if (!inRange(index, row)) return kValueOutOfRange;
    formatParamText(Settings::Fields(settings), kParamTable[row], out.data(), out.size());
    return out.data();
}

uint8_t setParamValue(Settings& settings, uint32_t index, const char* text) {
    uint8_t row;
    if (!inRange(index, row) || text == nullptr) return 0;
    return storeParamText(Settings::Fields(settings), kParamTable[row], text) ? 1 : 0;
}

}  // namespace qel
