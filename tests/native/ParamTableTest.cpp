/*
 * Checks how the 28 numbered parameters turn text into settings and back. Text goes in through
 * setParamValue on an instance's settings and comes out through paramValue, while the typed
 * accessors and font records show what was really stored in between. Several tests walk
 * kParamTable itself, so a changed row shows up in its default, its name or its place on the
 * options sheet. Cases that write values build a new PluginInstance each time, since a value left
 * by one case would otherwise be read by the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/Settings.h"
#include "plugin/ParamTable.h"
#include "plugin/PluginInstance.h"

namespace qel {
namespace {

// The position in this array is the parameter index. The spelling is compared exactly, odd names
// included, so changing a name in the table fails here.
const char* const kNames[28] = {
    "Display Text Flag", "Text File Name", "Transition In", "TurnLine Mode", "Font Name",
    "Underline", "Deleteline", "IsBold", "Is??", "TextFontSize", "TextLineSpace", "TextColor",
    "TextBgColor", "BgMode", "BgColor", "BgFileName", "DispTitleFlag", "TitleAutoCenter",
    "TitleStr", "TitleColor", "TitleBgColor", "TitleHeight", "TitleFontSize", "TitleFontName",
    "TitleFontIsUnderLine", "TitleFontlfItalic", "TitleFontlfStrikeOut", "Delay"};

TEST(ParamTable, NamesAndTypesInTableOrder) {
    PluginInstance p;
    for (uint32_t i = 0; i < 28; ++i) {
        EXPECT_STREQ(kNames[i], paramName(i)) << "index " << i;
        EXPECT_EQ(i == 1 || i == 15 ? 1 : 0, paramType(i)) << "index " << i;
    }
}

// Index 256 has low byte 0 and so means the first row, and 283 is 256 + 27, the Delay row. 28 and
// 255 stay outside the table after the cut: they give a warning text, type -1 and a refused write,
// which is reported as 0 where a stored one gives 1.
TEST(ParamTable, IndexCountsWithItsLowEightBits) {
    PluginInstance p;
    EXPECT_STREQ("Warning:Out of Range", paramName(28));
    EXPECT_STREQ("Warning:Out of Range!", p.paramValue(28));
    EXPECT_EQ(-1, paramType(28));
    EXPECT_EQ(-1, paramType(255));
    EXPECT_EQ(0, setParamValue(p.settings(), 28, "5"));
    EXPECT_STREQ("Display Text Flag", paramName(256));
    EXPECT_STREQ("Delay", paramName(283));
    EXPECT_EQ(1, setParamValue(p.settings(), 283, "9"));
    EXPECT_EQ(9, p.settings().delay());
    EXPECT_EQ(1, paramType(0x10F));  // 0x0F: BgFileName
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
        EXPECT_STREQ(text, p.paramValue(static_cast<uint32_t>(index))) << "index " << index;
    EXPECT_EQ(16, p.settings().copyTextFont().lfHeight);
    // Row 22 reads 32 while the height in the title's font record is 16, so the title size is not
    // taken from that record.
    EXPECT_EQ(16, p.settings().copyTitleFont().lfHeight);
    EXPECT_EQ(1, p.playback().frameInterval.load());
    EXPECT_EQ(400, p.playback().displayWidth());
    EXPECT_EQ(400, p.playback().displayHeight());
    EXPECT_EQ(0, p.playback().GetState());
}

// The playback's own starting values (what the engine's tests and tools start from) are the
// ones the rows give every instance the exports create.
TEST(ParamTable, EngineStartsWithTheRowDefaults) {
    Settings engineOnly;
    ValueText text;
    for (const ParamRow& row : kParamTable)
        EXPECT_STREQ(row.defaultText, paramValue(engineOnly, row.index, text)) << row.name;
}

// The options sheet copies along the rows' sheet column: every page field but the two font
// records takes the value of one row, and the rows whose values lie in a font record name
// the field of that record, which goes whole.
TEST(ParamTable, SheetColumnSendsEachRowToOneFieldOrItsFontRecord) {
    Settings settings;
    const Settings::Fields fields(settings);
    std::map<SheetField, std::vector<const ParamRow*>> rowsOf;
    for (const ParamRow& row : kParamTable) rowsOf[row.sheet].push_back(&row);
    // 28 rows go to 21 fields: nine of them share the two font records and each of the other 19
    // has a field to itself.
    EXPECT_EQ(21u, rowsOf.size());
    std::map<SheetField, const FontRecord*> records;
    for (const auto& [field, rows] : rowsOf) {
        const bool fontField = field == SheetField::TextFont || field == SheetField::TitleFont;
        if (!fontField) {
            EXPECT_EQ(1u, rows.size()) << rows.front()->name;
        }
        for (const ParamRow* row : rows) {
            const FontRecord* record = fields[*row].font;
            EXPECT_EQ(fontField, record != nullptr) << row->name;
            if (!fontField) continue;
            // The first row met for a font field sets the record that the field's later rows must
            // also point to.
            if (!records.count(field)) records[field] = record;
            EXPECT_EQ(records[field], record) << row->name;
        }
    }
    EXPECT_EQ(5u, rowsOf[SheetField::TextFont].size());
    EXPECT_EQ(4u, rowsOf[SheetField::TitleFont].size());
    // Without this, the checks above would also pass if text and title shared one record.
    EXPECT_NE(records[SheetField::TextFont], records[SheetField::TitleFont]);
}

struct Conversion {
    uint32_t index;
    const char* text;
    const char* readBack;
};

// Each case writes a text and reads it back, so readBack shows the combined effect of both
// conversions. Reading a number skips leading white space, takes one sign and stops at the first
// character that is no digit. "- 4" gives 0 because a blank follows the sign. Results wrap to 32
// signed bits: 2147483648 comes back as -2147483648.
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
        // Many cases share index 27, so a new instance keeps an earlier value from passing for the
        // result.
        PluginInstance p;
        ASSERT_EQ(1, setParamValue(p.settings(), c.index, c.text)) << c.text;
        EXPECT_STREQ(c.readBack, p.paramValue(c.index))
            << "index " << c.index << " text " << c.text;
    }
}

// Looks behind the text form, at the members themselves. Row 7 keeps the low 8 bits of 300, which
// is 44, and stores 44 x 100 = 4400; row 26 multiplies without the cut and stores 30000.
TEST(ParamTable, StoredValuesLandInTheirMembers) {
    PluginInstance p;
    const Settings& s = p.settings();
    setParamValue(p.settings(), 7, "300");
    EXPECT_EQ(4400, s.copyTextFont().lfWeight);
    setParamValue(p.settings(), 26, "300");
    EXPECT_EQ(30000, s.copyTitleFont().lfWeight);
    setParamValue(p.settings(), 11, "255");
    EXPECT_EQ(0x000000FFu, s.textColor());
    setParamValue(p.settings(), 6, "1");
    EXPECT_EQ(1, s.copyTextFont().lfStrikeOut);
    setParamValue(p.settings(), 24, "3");
    EXPECT_EQ(3, s.copyTitleFont().lfUnderline);
    setParamValue(p.settings(), 25, "2");
    EXPECT_EQ(2, s.copyTitleFont().lfItalic);
    // Despite its name, row 26 sets the title's weight, and the 300 written above has left the
    // strike-out member at 0.
    EXPECT_EQ(0, s.copyTitleFont().lfStrikeOut);
    setParamValue(p.settings(), 23, "Courier New");
    EXPECT_STREQ("Courier New", s.copyTitleFont().lfFaceName);
    EXPECT_STREQ("Arial", s.copyTextFont().lfFaceName);
}

// Writing text gives only multiples of 100, so the weights in between are set through the font
// record. 750 / 100 reads as 7 and -750 / 100 as -7, not -8.
TEST(ParamTable, WeightReadsTruncateTowardZero) {
    PluginInstance p;
    FontRecord text = p.settings().copyTextFont(), title = p.settings().copyTitleFont();
    text.lfWeight = 750;
    p.settings().setTextFont(text);
    EXPECT_STREQ("7", p.paramValue(7));
    title.lfWeight = -750;
    p.settings().setTitleFont(title);
    EXPECT_STREQ("-7", p.paramValue(26));
}

struct TextLimit {
    uint32_t index;
    size_t longest;
};

// The limits are the longest texts accepted. One character more is refused whole rather than cut,
// and the value stored before stays.
TEST(ParamTable, TextsFitTheirArraysOrAreRefused) {
    const TextLimit limits[] = {{1, 259}, {15, 259}, {18, 127}, {4, 31}, {23, 31}};
    for (const TextLimit& l : limits) {
        PluginInstance p;
        const std::string fits(l.longest, 'a');
        ASSERT_EQ(1, setParamValue(p.settings(), l.index, fits.c_str())) << l.index;
        EXPECT_EQ(fits, p.paramValue(l.index)) << l.index;
        // A different letter makes even a partly copied text visible in the last check.
        const std::string tooLong(l.longest + 1, 'b');
        EXPECT_EQ(0, setParamValue(p.settings(), l.index, tooLong.c_str())) << l.index;
        EXPECT_EQ(fits, p.paramValue(l.index)) << "refused text changed index " << l.index;
    }
}

// One numeric row and one text row are tried, since they store their values differently. The delay
// must still be its default of 3.
TEST(ParamTable, NullTextIsRefused) {
    PluginInstance p;
    EXPECT_EQ(0, setParamValue(p.settings(), 27, nullptr));
    EXPECT_EQ(0, setParamValue(p.settings(), 1, nullptr));
    EXPECT_EQ(3, p.settings().delay());
}

TEST(ParamTable, FaceNameWithoutTerminatorReadsAtMost31Characters) {
    PluginInstance p;
    FontRecord font = p.settings().copyTextFont();
    // This overwrites the place of the terminator too, so the read has to stop by its own limit
    // instead of running on past the array.
    std::memset(font.lfFaceName, 'x', sizeof font.lfFaceName);
    p.settings().setTextFont(font);
    EXPECT_EQ(std::string(31, 'x'), p.paramValue(4));
}

}  // namespace
}  // namespace qel
