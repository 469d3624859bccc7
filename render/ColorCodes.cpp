/*
 * Turns a colour letter or nine digits into a colour value with red in the lowest byte, green in
 * the next and blue in the third.
 */
#include "render/ColorCodes.h"

#include <cstdint>

namespace qel {

bool letterColor(char letter, ColorValue& color) {
    switch (letter) {
        case 'y': case 'Y': color = 0x0000FFFF; return true;
        case 'r': case 'R': color = 0x000000FF; return true;
        case 'g': case 'G': color = 0x0000FF00; return true;
        case 'b': case 'B': color = 0x00FF0000; return true;
        default: return false;
    }
}

bool parseNineDigitColor(const char* bytes, size_t count, ColorValue& color) {
    if (count < kColorDigits) return false;
    uint32_t part[3] = {};
    for (size_t i = 0; i < kColorDigits; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') return false;
        part[i / 3] = part[i / 3] * 10 + static_cast<uint32_t>(bytes[i] - '0');
    }
    // 300000255 gives the parts 300, 0 and 255; 300 % 256 is 44, so the value is 0x00FF002C.
    color = (part[0] % 256) | ((part[1] % 256) << 8) | ((part[2] % 256) << 16);
    return true;
}

}  // namespace qel
