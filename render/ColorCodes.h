// The colour codes that control lines ("_r", "_c255000000") and colour escapes ("\r",
// "\c255000000") share: four letters in either case, and nine decimal digits RRRGGGBBB.
#pragma once

#include <cstddef>

#include "platform/Color.h"

namespace qel {

constexpr size_t kColorDigits = 9;

// The colour of y, r, g or b (either case). False for any other byte.
bool letterColor(char letter, ColorValue& color);

// Nine decimal digits RRRGGGBBB at bytes (count available) as a colour value, each
// three-digit part taken modulo 256. False when fewer than nine digits stand there.
bool parseNineDigitColor(const char* bytes, size_t count, ColorValue& color);

}  // namespace qel
