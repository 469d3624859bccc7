// Reading the list data of a dialog template, well-formed and damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ListData.h"

namespace {

// Lays out one record as the parser expects it: id and message as 16-bit values and count as a
// 32-bit one, each low byte first, then the text bytes with no padding. Id 6004 is 0x1774 and so
// becomes 0x74, 0x17. The count is passed apart from the bytes so that a case can claim more than
// it holds.
std::vector<uint8_t> record(uint16_t id, uint16_t message, const std::string& bytes,
                            uint32_t count) {
    std::vector<uint8_t> r = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                              static_cast<uint8_t>(message), static_cast<uint8_t>(message >> 8),
                              static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                              static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 24)};
    for (char c : bytes) r.push_back(static_cast<uint8_t>(c));
    return r;
}

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        for (uint8_t b : p) all.push_back(b);
    return all;
}

// A zero id where the next record would start ends the list.
const std::vector<uint8_t> kEnd = {0, 0};

TEST(ListData, ReadsRecordsBackToBackIncludingEmptyAndOddLengths) {
    // The explicit lengths keep the closing zero in the bytes, and the count includes it. The
    // first record takes 8 + 5 = 13 bytes, so the second starts at an odd offset.
    const auto data = join({record(6004, 0x0403, std::string("cut \0", 5), 5),
                            record(6004, 0x0403, std::string("\0", 1), 1),
                            record(6006, 0x0403, std::string("\x90\xd8\x92\x66\0", 5), 5), kEnd});
    const auto entries = qel::parseListData(data.data(), data.size());
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(6004, entries[0].controlId);
    EXPECT_EQ("cut ", entries[0].text);
    EXPECT_EQ("", entries[1].text);
    EXPECT_EQ(6006, entries[2].controlId);
    EXPECT_EQ("\x90\xd8\x92\x66", entries[2].text);
}

TEST(ListData, DamagedDataKeepsWhatCameBeforeAndReadsNothingOutside) {
    const auto good = record(6004, 0x0403, std::string("a\0", 2), 2);
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        size_t entries;
    };
    // Each broken record costs only itself and what follows: a foreign message in front of a good
    // record yields nothing, while a text that merely lacks its closing zero still counts as an
    // entry.
    const Case cases[] = {
        {"no end marker", good, 1},
        {"count past the end", join({good, record(6004, 0x0403, "abc", 0xFFFFFFFFu)}), 1},
        {"count one past the end", join({good, record(6004, 0x0403, "abc", 4)}), 1},
        {"cut inside a head", join({good, {0x74, 0x17, 0x03}}), 1},
        {"other message", join({record(6004, 0x0401, "a", 1), good}), 0},
        {"text without zero", join({record(6004, 0x0403, "abc", 3), kEnd}), 1},
        {"empty", {}, 0},
        {"one byte", {0x01}, 0},
    };
    for (const Case& c : cases) {
        const auto entries = qel::parseListData(c.data.data(), c.data.size());
        EXPECT_EQ(c.entries, entries.size()) << c.what;
        // The longest text in the cases is "abc", so anything longer would have come from beyond
        // its record.
        for (const auto& e : entries) EXPECT_LE(e.text.size(), 3u) << c.what;
    }
    EXPECT_TRUE(qel::parseListData(nullptr, 10).empty());
}

}  // namespace
