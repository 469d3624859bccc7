/*
 * Accepts a text file when the CRC-16 of its leading bytes equals the two bytes, high byte first,
 * at offset 4 of its ".Tim" companion. A file that fails to open or a companion that ends too
 * early fails the check. A length above kCheckOffLength skips it all.
 */
#include "engine/TextFileCheck.h"

#include <string>

#include "platform/File.h"

namespace qel {

uint16_t BlockCheck(const uint8_t* data, int16_t count, uint16_t mode) {
    if (count <= 0 || data == nullptr) return 0;
    if (mode == 0) {
        unsigned sum = 0;
        for (int16_t i = 0; i < count; ++i) sum += data[i];
        return static_cast<uint16_t>(sum & 0xFFu);
    }
    if (mode != 1) return 0;
    // CRC-16/XMODEM: polynomial 0x1021, initial value 0, no reflection, no final xor.
    uint16_t crc = 0;
    for (int16_t i = 0; i < count; ++i) {
        // A single byte 0x01 enters as 0x0100, reaches 0x8000 after seven shifts, and the eighth
        // gives 0x1021.
        crc = static_cast<uint16_t>(crc ^ (static_cast<uint16_t>(data[i]) << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) ? static_cast<uint16_t>((crc << 1) ^ 0x1021u)
                                  : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

bool CheckTextFile(const char* path, int32_t length) {
    if (length > kCheckOffLength) return true;
    // Length 0 still needs both files: the CRC is then 0, so the companion must hold two zero
    // bytes.
    if (length < 0) length = 0;
    if (path == nullptr) return false;

    uint8_t buffer[kCheckBufferSize];
    size_t got = 0;
    {
        File text;
        if (!text.openReadWaiting(path, File::Share::ReadOnly)) return false;
        text.seek(0);
        got = text.read(buffer, static_cast<size_t>(length));
    }
    // A count above 32767 would turn negative here and give 0, so the length limit has to stay
    // within int16_t.
    const uint16_t crc = BlockCheck(buffer, static_cast<int16_t>(got), 1);

    File companion;
    if (!companion.openReadWaiting((std::string(path) + ".Tim").c_str(),
                                   File::Share::ReadOnly))
        return false;
    companion.seek(4);
    uint8_t stored[2];
    if (companion.read(stored, 2) < 2) return false;
    return stored[0] == (crc >> 8) && stored[1] == (crc & 0xFFu);
}

}  // namespace qel
