// How an option page reads an integer field.
#include <gtest/gtest.h>

#include <string>

#include "platform/DialogInteger.h"

namespace {

// Feeds field texts to readDialogInteger and checks both its verdict and the number it stores.
// Numbers beyond int32_t are accepted and held at the nearest limit, while a refused text leaves
// the caller's variable as it was.
struct Reading {
    std::string text;
    bool accepted;
    int32_t value;  // when accepted
};

TEST(DialogInteger, ReadsOrRefusesAsThePagesDo) {
    // Zero is accepted bare but refused with a sign. In the last two rows the "x" is character 32,
    // which is not read, and character 31, which is.
    const Reading cases[] = {
        {"42", true, 42},
        {" \t42 \t", true, 42},
        {"-7", true, -7},
        {"+5", true, 5},
        {"0", true, 0},
        {"  00", true, 0},
        {"150", true, 150},
        {"2147483647", true, 2147483647},
        {"2147483648", true, 2147483647},
        {"99999999999999999999", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"-99999999999", true, -2147483647 - 1},
        {"", false, 0},
        {"   ", false, 0},
        {"+0", false, 0},
        {"-0", false, 0},
        {"12a", false, 0},
        {"12 3", false, 0},
        {"abc", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
        {"4\n", false, 0},
        // Only the first 31 characters are read: what follows them does not count.
        {"1" + std::string(30, ' ') + "x", true, 1},
        {"1" + std::string(29, ' ') + "x", false, 0},
    };
    for (const Reading& c : cases) {
        // 1234 is no row's value, so a write made despite a refusal is noticed.
        int32_t value = 1234;
        EXPECT_EQ(c.accepted, qel::readDialogInteger(c.text.c_str(), value)) << '"' << c.text << '"';
        EXPECT_EQ(c.accepted ? c.value : 1234, value) << '"' << c.text << '"';
    }
}

TEST(DialogInteger, NullTextIsRefused) {
    int32_t value = 5;
    EXPECT_FALSE(qel::readDialogInteger(nullptr, value));
    EXPECT_EQ(5, value);
}

}  // namespace
