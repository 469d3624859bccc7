// Windows bitmap files built in memory for the picture tests: the two headers, an optional
// longer information header, a colour table and the stored rows, bottom row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/TextLine.h"

namespace qel {

inline void putLe16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

inline void putLe32(std::string& out, uint32_t v) {
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

// One stored row of the given depth, padded with 0x5A bytes up to stride. values are
// pixels 0x00RRGGBB for 32 and 24 bits (32-bit pixels get a non-zero fourth byte), words
// for 16 bits, colour-table indices for 8 and 4 bits.
inline std::string packRow(uint16_t bitCount, const std::vector<uint32_t>& values,
                           size_t stride) {
    std::string row;
    for (size_t x = 0; x < values.size(); ++x) {
        const uint32_t v = values[x];
        switch (bitCount) {
            case 32:
                row += static_cast<char>(v & 0xFF);
                row += static_cast<char>((v >> 8) & 0xFF);
                row += static_cast<char>((v >> 16) & 0xFF);
                row += static_cast<char>(0xAB);
                break;
            case 24:
                row += static_cast<char>(v & 0xFF);
                row += static_cast<char>((v >> 8) & 0xFF);
                row += static_cast<char>((v >> 16) & 0xFF);
                break;
            case 16:
                putLe16(row, v);
                break;
            case 8:
                row += static_cast<char>(v);
                break;
            case 4:
                if (x % 2 == 0)
                    row += static_cast<char>((v & 0x0F) << 4);
                else
                    row.back() = static_cast<char>(row.back() | (v & 0x0F));
                break;
        }
    }
    if (row.size() < stride) row.append(stride - row.size(), '\x5A');
    return row;
}

struct BmpFile {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t infoSize = 40;          // above 40: filler bytes 0xEE follow the 40-byte header
    std::vector<Pixel> table;        // written as blue, green, red, 0
    std::vector<std::string> rows;   // stored rows, bottom row first, each already padded
    int64_t offBits = -1;            // -1: where the rows really start

    std::string bytes() const {
        std::string extra(infoSize > 40 ? infoSize - 40 : 0, '\xEE');
        std::string tableBytes;
        for (Pixel p : table) {
            tableBytes += static_cast<char>(p & 0xFF);
            tableBytes += static_cast<char>((p >> 8) & 0xFF);
            tableBytes += static_cast<char>((p >> 16) & 0xFF);
            tableBytes += '\0';
        }
        std::string pixels;
        for (const std::string& r : rows) pixels += r;
        const uint32_t rowsAt = static_cast<uint32_t>(54 + extra.size() + tableBytes.size());

        std::string out = "BM";
        putLe32(out, static_cast<uint32_t>(rowsAt + pixels.size()));
        putLe32(out, 0);
        putLe32(out, offBits < 0 ? rowsAt : static_cast<uint32_t>(offBits));
        putLe32(out, infoSize);
        putLe32(out, static_cast<uint32_t>(width));
        putLe32(out, static_cast<uint32_t>(height));
        putLe16(out, 1);
        putLe16(out, bitCount);
        putLe32(out, compression);
        putLe32(out, static_cast<uint32_t>(pixels.size()));
        putLe32(out, 2835);
        putLe32(out, 2835);
        putLe32(out, static_cast<uint32_t>(table.size()));
        putLe32(out, 0);
        return out + extra + tableBytes + pixels;
    }
};

}  // namespace qel
