// Any text as the value of any parameter: setting must never overrun an array, and the
// value read back must be a text that fits the result buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Settings.h"
#include "plugin/ParamTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qel::Settings settings;
    static qel::ValueText valueText;
    if (size < 2) return 0;
    const uint32_t index = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    const uint8_t stored = qel::setParamValue(settings, index, text.c_str());
    const char* back = qel::paramValue(settings, index, valueText);
    const size_t length = strnlen(back, valueText.size());
    if (length >= valueText.size()) __builtin_trap();
    if ((index & 0xFF) >= 28 && stored) __builtin_trap();
    (void)qel::paramName(index);
    (void)qel::paramType(index);
    return 0;
}
