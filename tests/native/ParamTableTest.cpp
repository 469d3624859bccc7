#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/TextPlugin.h"
#include "plugin/ParamTable.h"
#include "plugin/PluginInstance.h"
#include "tests/native/FakeServices.h"

namespace qel {
namespace {

const char* const kNames[28] = {
    "Display Text Flag", "Text File Name", "Transition In", "TurnLine Mode", "Font Name",
    "Underline", "Deleteline", "IsBold", "Is??", "TextFontSize", "TextLineSpace", "TextColor",
    "TextBgColor", "BgMode", "BgColor", "BgFileName", "DispTitleFlag", "TitleAutoCenter",
    "TitleStr", "TitleColor", "TitleBgColor", "TitleHeight", "TitleFontSize", "TitleFontName",
    "TitleFontIsUnderLine", "TitleFontlfItalic", "TitleFontlfStrikeOut", "Delay"};

TEST(ParamTable, NamesAndTypesInTableOrder) {
    PluginInstance p;
    for (uint32_t i = 0; i < 28; ++i) {
        EXPECT_STREQ(kNames[i], paramName(p, i)) << "index " << i;
        EXPECT_EQ(i == 1 || i == 15 ? 1 : 0, paramType(p, i)) << "index " << i;
    }
}

TEST(ParamTable, IndexCountsWithItsLowEightBits) {
    PluginInstance p;
    EXPECT_STREQ("Warning:Out of Range", paramName(p, 28));
    EXPECT_STREQ("Warning:Out of Range!", paramValue(p, 28));
    EXPECT_EQ(-1, paramType(p, 28));
    EXPECT_EQ(-1, paramType(p, 255));
    EXPECT_EQ(0, setParamValue(p, 28, "5"));
    EXPECT_STREQ("Display Text Flag", paramName(p, 256));
    EXPECT_STREQ("Delay", paramName(p, 283));
    EXPECT_EQ(1, setParamValue(p, 283, "9"));
    EXPECT_EQ(9, p.Delay.load());
    EXPECT_EQ(1, paramType(p, 0x10F));  // 0x0F: BgFileName
}

TEST(ParamTable, DefaultsOfANewInstance) {
    PluginInstance p;
    const std::pair<int, const char*> expected[] = {
        {0, "1"},     {1, ""},      {2, "0"},  {3, "0"},  {4, "Arial"}, {5, "0"},
        {6, "0"},     {7, "0"},     {8, "0"},  {9, "16"}, {10, "0"},    {11, "65535"},
        {12, "0"},    {13, "0"},    {14, "0"}, {15, ""},  {16, "0"},    {17, "1"},
        {18, ""},     {19, "65535"}, {20, "0"}, {21, "32"}, {22, "32"},  {23, "Arial"},
        {24, "0"},    {25, "0"},    {26, "0"}, {27, "3"}};
    for (const auto& [index, text] : expected)
        EXPECT_STREQ(text, paramValue(p, static_cast<uint32_t>(index))) << "index " << index;
    EXPECT_EQ(16, p.textFont.lfHeight);
    EXPECT_EQ(16, p.titleFont.lfHeight);
    EXPECT_EQ(1, p.frameInterval.load());
    EXPECT_EQ(400, p.displayWidth);
    EXPECT_EQ(400, p.displayHeight);
    EXPECT_EQ(0, p.runState.load());
}

// The playback's own starting values (what the engine's tests and tools start from) are the
// ones the rows give every instance the exports create.
TEST(ParamTable, EngineStartsWithTheRowDefaults) {
    FakeServices fake;
    TextPlugin engineOnly(fake);
    for (const ParamRow& row : kParamTable)
        EXPECT_STREQ(row.defaultText, paramValue(engineOnly, row.index)) << row.name;
}

struct Conversion {
    uint32_t index;
    const char* text;
    const char* readBack;
};

TEST(ParamTable, TextConversionsBothWays) {
    const Conversion cases[] = {
        {7, "7", "7"},            // IsBold: weight 700
        {7, "300", "44"},         // cut to 8 bits before x 100
        {26, "300", "300"},       // whole number x 100
        {26, "-2", "-2"},
        {5, "257", "1"},          // byte keeps its low 8 bits
        {5, "-1", "255"},
        {8, "1", "1"},            // Is?? is the italic flag
        {27, "  12abc", "12"},
        {27, "abc", "0"},
        {27, "-5", "-5"},
        {27, "+8", "8"},
        {27, "\t\n\v\f\r 4", "4"},
        {27, "- 4", "0"},
        {27, "4294967297", "1"},  // wraps modulo 2^32
        {27, "2147483648", "-2147483648"},
        {27, "-2147483649", "2147483647"},
        {11, "255", "255"},
        {4, "Times New Roman", "Times New Roman"},
        {18, "", ""},
    };
    for (const Conversion& c : cases) {
        PluginInstance p;
        ASSERT_EQ(1, setParamValue(p, c.index, c.text)) << c.text;
        EXPECT_STREQ(c.readBack, paramValue(p, c.index)) << "index " << c.index << " text " << c.text;
    }
}

TEST(ParamTable, StoredValuesLandInTheirMembers) {
    PluginInstance p;
    setParamValue(p, 7, "300");
    EXPECT_EQ(4400, p.textFont.lfWeight);
    setParamValue(p, 26, "300");
    EXPECT_EQ(30000, p.titleFont.lfWeight);
    setParamValue(p, 11, "255");
    EXPECT_EQ(0x000000FF, p.TextColor.load());
    setParamValue(p, 6, "1");
    EXPECT_EQ(1, p.textFont.lfStrikeOut);
    setParamValue(p, 24, "3");
    EXPECT_EQ(3, p.titleFont.lfUnderline);
    setParamValue(p, 25, "2");
    EXPECT_EQ(2, p.titleFont.lfItalic);
    EXPECT_EQ(0, p.titleFont.lfStrikeOut);
    setParamValue(p, 23, "Courier New");
    EXPECT_STREQ("Courier New", p.titleFont.lfFaceName);
    EXPECT_STREQ("Arial", p.textFont.lfFaceName);
}

TEST(ParamTable, WeightReadsTruncateTowardZero) {
    PluginInstance p;
    p.textFont.lfWeight = 750;
    EXPECT_STREQ("7", paramValue(p, 7));
    p.titleFont.lfWeight = -750;
    EXPECT_STREQ("-7", paramValue(p, 26));
}

struct TextLimit {
    uint32_t index;
    size_t longest;
};

TEST(ParamTable, TextsFitTheirArraysOrAreRefused) {
    const TextLimit limits[] = {{1, 259}, {15, 259}, {18, 127}, {4, 31}, {23, 31}};
    for (const TextLimit& l : limits) {
        PluginInstance p;
        const std::string fits(l.longest, 'a');
        ASSERT_EQ(1, setParamValue(p, l.index, fits.c_str())) << l.index;
        EXPECT_EQ(fits, paramValue(p, l.index)) << l.index;
        const std::string tooLong(l.longest + 1, 'b');
        EXPECT_EQ(0, setParamValue(p, l.index, tooLong.c_str())) << l.index;
        EXPECT_EQ(fits, paramValue(p, l.index)) << "refused text changed index " << l.index;
    }
}

TEST(ParamTable, NullTextIsRefused) {
    PluginInstance p;
    EXPECT_EQ(0, setParamValue(p, 27, nullptr));
    EXPECT_EQ(0, setParamValue(p, 1, nullptr));
    EXPECT_EQ(3, p.Delay.load());
}

TEST(ParamTable, FaceNameWithoutTerminatorReadsAtMost31Characters) {
    PluginInstance p;
    std::memset(p.textFont.lfFaceName, 'x', sizeof p.textFont.lfFaceName);
    EXPECT_EQ(std::string(31, 'x'), paramValue(p, 4));
}

}  // namespace
}  // namespace qel
