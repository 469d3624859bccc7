/*
 * Computes the check value of a text's first bytes and writes it to a companion file.
 * writeCompanion() reads the text, gets the six bytes from companionBytes() and reports the value
 * and how many bytes it covers. companionCrcs() works out the values for all lengths in one pass,
 * without BlockCheck().
 */
#include "tools/Companion.h"

#include <algorithm>
#include <fstream>

#include "engine/TextFileCheck.h"
#include "tools/UserFile.h"

namespace qeltool {

namespace {

uint16_t crcOf(const std::string& text, int32_t length) {
    // A negative length counts as 0, and one beyond the text stops at its end.
    const size_t n = std::min(text.size(), static_cast<size_t>(std::max<int32_t>(length, 0)));
    return qel::BlockCheck(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int16_t>(n), 1);
}

}  // namespace

std::vector<uint16_t> companionCrcs(const std::string& text) {
    // CRC-16/XMODEM bit by bit, one entry per prefix length; entry n equals BlockCheck of the
    // first n bytes (tested).
    std::vector<uint16_t> crcs(qel::kCheckOffLength + 1);
    uint16_t crc = 0;
    crcs[0] = 0;
    for (int32_t n = 1; n <= qel::kCheckOffLength; ++n) {
        // Past the end of the text the value stays as it is: a text of 3 bytes has the same entry
        // at 3 and at 1000.
        if (static_cast<size_t>(n) <= text.size()) {
            crc ^= static_cast<uint16_t>(static_cast<uint8_t>(text[static_cast<size_t>(n - 1)]) << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
        crcs[static_cast<size_t>(n)] = crc;
    }
    return crcs;
}

std::string companionBytes(const std::string& text, int32_t checkLength) {
    const uint16_t crc = crcOf(text, std::min(checkLength, qel::kCheckOffLength));
    // High byte first: 0x31C3 puts 0x31 at offset 4 and 0xC3 at offset 5.
    return std::string{'Q', 'T', 'I', 'M', static_cast<char>(crc >> 8), static_cast<char>(crc & 0xFF)};
}

bool writeCompanion(const std::string& path, int32_t checkLength, uint16_t& crc, size_t& covered,
                    std::string& error) {
    const UserFile file = readUserFile(path);
    if (file.trouble != UserFile::Trouble::None) {
        error = userFileTrouble(path, file, "give the path of the text file");
        return false;
    }
    const std::string& text = file.bytes;
    const int32_t length = std::clamp<int32_t>(checkLength, 0, qel::kCheckOffLength);
    const std::string bytes = companionBytes(text, length);
    // Taken from the bytes to be written, so the two agree. The uint8_t casts keep a signed char
    // such as 0xC3 from spreading its sign over the high byte.
    crc = static_cast<uint16_t>((static_cast<uint8_t>(bytes[4]) << 8) | static_cast<uint8_t>(bytes[5]));
    covered = std::min(text.size(), static_cast<size_t>(length));
    const std::string name = path + ".Tim";
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    // flush() pushes the buffered bytes out, so a full disk shows here and not unseen in the
    // destructor.
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        error = "cannot write " + name + ": make the folder writable and retry";
        return false;
    }
    return true;
}

}  // namespace qeltool
