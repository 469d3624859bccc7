/*
 * Tests the check value computed over a block of bytes, and the acceptance of a text file by a
 * companion file that stores this value. The file tests build their companions with BlockCheck
 * itself, so they prove agreement only; the fixed values in the BlockCheck tests pin down the
 * algorithm. A companion is named after the text with ".Tim" added and holds TIM0, then the CRC
 * with its high byte first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/TextFileCheck.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

uint16_t crcOf(const std::string& s) {
    // Mode 1 selects the CRC. The count is narrowed to int16_t, so strings must stay below 32768
    // bytes.
    return BlockCheck(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int16_t>(s.size()), 1);
}

TEST(BlockCheck, Crc16XmodemCheckValue) { EXPECT_EQ(0x31C3, crcOf("123456789")); }

// Mode 0 sums the bytes, 97 + 98 + 99 here. A count of zero or less gives 0, and so does the
// unknown mode 2.
TEST(BlockCheck, ModesAndCounts) {
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(38, BlockCheck(abc, 3, 0));  // 294 mod 256
    EXPECT_EQ(0, BlockCheck(abc, 0, 1));
    EXPECT_EQ(0, BlockCheck(abc, -1, 1));
    EXPECT_EQ(0, BlockCheck(abc, 3, 2));
    const uint8_t a[] = {'A'};
    EXPECT_EQ(0x58E5, BlockCheck(a, 1, 1));
}

std::string companion(uint8_t high, uint8_t low) {
    // Appending single characters keeps zero bytes, so companion(0, 0) is still six bytes long.
    return std::string("TIM0") + static_cast<char>(high) + static_cast<char>(low);
}

struct CheckCase {
    const char* what;
    // The number of leading bytes to check. Up to 1000 the check is made, stopping at the end of a
    // shorter file; 1001 accepts without any file. Zero and below cover no bytes, so the stored
    // CRC must be 0.
    int32_t length;
    bool writeText;
    const char* text;
    bool writeCompanion;
    int companionCrcOf;   // -1: explicit bytes below; otherwise the CRC of the first n bytes
    bool swapped;
    // Used only when companionCrcOf is negative.
    std::string explicitCompanion;
    bool expected;
};

TEST(CheckTextFile, TableOfCases) {
    const std::string text = "Hello, world of signage";
    const CheckCase cases[] = {
        {"check off, nothing exists", 1001, false, "", false, 0, false, "", true},
        {"nine bytes match", 9, true, text.c_str(), true, 9, false, "", true},
        {"nine bytes swapped", 9, true, text.c_str(), true, 9, true, "", false},
        {"length 0 needs zero crc", 0, true, text.c_str(), true, -1, false, companion(0, 0), true},
        {"length 0 other bytes", 0, true, text.c_str(), true, -1, false, companion(0, 1), false},
        {"negative length counts as 0", -5, true, text.c_str(), true, -1, false, companion(0, 0), true},
        {"1000 covers the whole short file", 1000, true, text.c_str(), true, 23, false, "", true},
        {"text missing", 9, false, "", true, 9, false, "", false},
        {"companion missing", 9, true, text.c_str(), false, 9, false, "", false},
        {"companion of five bytes", 9, true, text.c_str(), true, -1, false, "TIM0x", false},
        {"companion of six bytes wrong", 9, true, text.c_str(), true, -1, false, companion(1, 2), false},
    };
    for (const CheckCase& c : cases) {
        // A directory for each row, so that a missing file is not supplied by the row before.
        TempDir dir;
        const std::string path = dir.path("news.txt");
        if (c.writeText) dir.write("news.txt", c.text);
        if (c.writeCompanion) {
            std::string tim = c.explicitCompanion;
            if (c.companionCrcOf >= 0) {
                uint16_t crc = crcOf(std::string(c.text).substr(0, static_cast<size_t>(c.companionCrcOf)));
                uint8_t hi = static_cast<uint8_t>(crc >> 8), lo = static_cast<uint8_t>(crc);
                tim = c.swapped ? companion(lo, hi) : companion(hi, lo);
                tim += "trailing bytes are not read";
            }
            dir.write("news.txt.Tim", tim);
        }
        EXPECT_EQ(c.expected, CheckTextFile(path.c_str(), c.length)) << c.what;
    }
}

TEST(CheckTextFile, OnlyTheCheckedBytesMatter) {
    TempDir dir;
    const std::string path = dir.path("a");  // no extension: companion is "a.Tim"
    std::string text = "0123456789abcdef";
    uint16_t crc = crcOf(text.substr(0, 9));
    dir.write("a.Tim", companion(static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)));
    dir.write("a", text);
    EXPECT_TRUE(CheckTextFile(path.c_str(), 9));
    // Index 12 lies behind the nine checked bytes, so the old companion still matches.
    text[12] = 'Z';
    dir.write("a", text);
    EXPECT_TRUE(CheckTextFile(path.c_str(), 9));
    // Index 3 lies within them, and a single changed byte always changes a CRC.
    text[3] = 'Z';
    dir.write("a", text);
    EXPECT_FALSE(CheckTextFile(path.c_str(), 9));
}

TEST(CheckTextFile, NullPathFails) { EXPECT_FALSE(CheckTextFile(nullptr, 5)); }

}  // namespace
}  // namespace qel
