// The ".Tim" companion that lets the plug-in play a text: the CRC-16/XMODEM of the text's
// first bytes, high byte at offset 4 and low byte at offset 5.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qeltool {

// The CRC the companion must hold for every check length 0 to 1000, by length.
std::vector<uint16_t> companionCrcs(const std::string& text);

// The six bytes of a companion for this text and check length (0 to 1000).
std::string companionBytes(const std::string& text, int32_t checkLength);

// Writes path + ".Tim" for the text in path. False with one line for the user in error.
bool writeCompanion(const std::string& path, int32_t checkLength, uint16_t& crc, size_t& covered,
                    std::string& error);

}  // namespace qeltool
