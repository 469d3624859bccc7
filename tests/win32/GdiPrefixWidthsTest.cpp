// The GDI measurer's prefix widths against GetTextExtentPointA of each prefix: Latin text,
// escapes and spaces, and double-byte text in processes whose ANSI code page is 932 or 936,
// for every font size the control lines allow, regular, bold, italic and styled.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "render/ControlLine.h"
#include "render/GdiMeasurer_win32.h"
#include "tests/win32/ReferencePage.h"

namespace qel {
namespace {

using testing::fontRecord;

struct Sample {
    std::string bytes;
    bool mustBeOffered;  // whole, valid characters: the measurer is expected to give widths
};

// Compares every prefix width with a measurement of that prefix alone, for every size and
// style; fails as well when a sample that must be offered is refused.
void expectExactPrefixWidths(const std::vector<Sample>& samples) {
    const FontRecord fonts[] = {fontRecord("Arial"), fontRecord("Arial", 700),
                                fontRecord("Arial", 400, 1), fontRecord("Arial", 700, 1),
                                fontRecord("Arial", 400, 0, 1, 1),
                                fontRecord("Times New Roman", 400, 1)};
    GdiMeasurer m;
    std::vector<int32_t> widths;
    int offered = 0;
    for (const FontRecord& font : fonts)
        for (int32_t size = kMinControlFontSize; size <= kMaxControlFontSize; ++size) {
            m.selectFont(font, size);
            for (const Sample& s : samples) {
                widths.assign(s.bytes.size(), -1);
                const bool given = m.prefixWidths(s.bytes.data(), s.bytes.size(), widths.data());
                if (s.mustBeOffered) {
                    ASSERT_TRUE(given) << "refused: " << s.bytes << " size " << size;
                }
                if (!given) continue;
                ++offered;
                for (size_t i = 0; i < s.bytes.size(); ++i) {
                    SIZE alone{};
                    ASSERT_TRUE(GetTextExtentPointA(m.context(), s.bytes.data(),
                                                    static_cast<int>(i + 1), &alone));
                    ASSERT_EQ(alone.cx, widths[i])
                        << "prefix of " << i + 1 << " bytes of \"" << s.bytes << "\", size "
                        << size << ", weight " << font.lfWeight << ", italic "
                        << int(font.lfItalic);
                }
            }
        }
    EXPECT_GT(offered, 0);
}

std::string longMixed() {
    std::string s;
    while (s.size() < 480) s += "Wide WW narrow ii, \\r\\c010200030 mixed.; ";
    return s;
}

TEST(GdiPrefixWidths, LatinEscapesAndSpacesAreExact) {
    expectExactPrefixWidths({
        {"Hello, world", true},
        {"iiiiWWWW....", true},
        {"The quick brown fox jumps over the lazy dog", true},
        {"ab\\rcd\\c255000000ef\\\\gh\\", true},
        {"  spaces   at  both ends  ", true},
        {"AVAWATTyYoLTf.", true},
        {"_s24", true},
        {"caf\xE9 na\xEFve \xC0\xFF", true},
        {"\x81\x8D\x8F\x90\x9D", false},  // bytes some single-byte code pages leave undefined
        {longMixed(), true},
    });
}

TEST(GdiPrefixWidths, NothingAndTooMuch) {
    GdiMeasurer m;
    m.selectFont(fontRecord("Arial"), 16);
    int32_t w = -1;
    EXPECT_TRUE(m.prefixWidths("x", 0, &w));
    EXPECT_EQ(-1, w);
    EXPECT_FALSE(m.prefixWidths(nullptr, 3, &w));
    const std::string tooLong(GdiMeasurer::kMaxPrefixBytes + 1, 'x');
    std::vector<int32_t> widths(tooLong.size());
    EXPECT_FALSE(m.prefixWidths(tooLong.data(), tooLong.size(), widths.data()));
    GdiMeasurer noFont;
    EXPECT_FALSE(noFont.prefixWidths("abc", 3, widths.data()));
}

TEST(GdiPrefixWidthsCp932, DoubleByteTextIsExact) {
    ASSERT_EQ(932u, GetACP());
    expectExactPrefixWidths({
        {"\x93\xFA\x96\x7B\x8C\xEA", true},
        {"Mixed \x93\xFA\x96\x7B text", true},
        {"\xB1\xB2\xB3 kana \x95\x5C\\r end", true},
        {"\xB1\x88\x9F\xB2", true},    // half-width kana before and after a double-byte one
        {"abc\x93", true},             // ends in a lead byte
        {"\x93\x20x \x82", false},     // a lead byte before a byte that is no trail
    });
}

TEST(GdiPrefixWidthsCp936, DoubleByteTextIsExact) {
    ASSERT_EQ(936u, GetACP());
    expectExactPrefixWidths({
        {"\xD6\xD0\xCE\xC4", true},
        {"Mixed \xD6\xD0\xCE\xC4 text \x81\x5C\\g", true},
        {"abc\xD6", true},
        {"\xD6\x20\xCE", false},
    });
}

}  // namespace
}  // namespace qel
