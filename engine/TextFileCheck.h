// The check that a text file belongs with its ".Tim" companion: the CRC-16/XMODEM of the
// file's leading bytes, stored high byte first at offsets 4 and 5 of the companion.
#pragma once

#include <cstdint>

namespace qel {

constexpr int32_t kCheckOffLength = 1000;  // a check length above this turns the check off
constexpr int kCheckBufferSize = 2048;

// mode 1: CRC-16/XMODEM of the count bytes; mode 0: their sum modulo 256; any other mode,
// and a count of 0 or less, gives 0.
uint16_t BlockCheck(const uint8_t* data, int16_t count, uint16_t mode);

// True when the playback may start. A negative length counts as 0.
bool CheckTextFile(const char* path, int32_t length);

}  // namespace qel
