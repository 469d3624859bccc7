// Double-byte text through the GDI renderer and measurer, in processes whose ANSI code page
// is 932 (Japanese) or 936 (Chinese): characters whose trail byte is 0x5C are drawn whole
// and are no escape, the glyphs come from a font that has them, and the measured width is
// the drawn width.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "render/GdiMeasurer_win32.h"
#include "tests/win32/ReferencePage.h"

namespace qel {
namespace {

using testing::Box;
using testing::PageUnderTest;
using testing::ReferencePage;
using testing::boundsOf;
using testing::fontRecord;

constexpr int32_t kW = 240, kH = 60;
constexpr ColorValue kYellow = 0x0000FFFF, kRed = 0x000000FF, kNavy = 0x00800000;

// The default face of the settings; the system maps it to a face that has the characters.
const FontRecord kFace = fontRecord("Arial");

int32_t measured(const std::string& bytes, int32_t fontSize) {
    GdiMeasurer measurer;
    measurer.selectFont(kFace, fontSize);
    return measurer.width(bytes.data(), bytes.size());
}

// A character whose trail byte is 0x5C, followed by an escape: the character is drawn in
// the line's colour and only the real backslash switches to red.
void expectTrailByteIsNoEscape(const std::string& character) {
    ASSERT_EQ(2u, character.size());
    ASSERT_EQ('\\', character[1]);
    PageUnderTest page(kW, kH);
    page.addLine(0, 20, kYellow, kNavy, "A" + character + "\\rB" + character);
    ASSERT_TRUE(page.render());

    ReferencePage reference(kW, kH);
    const int32_t x = reference.draw(0, 0, "A" + character, kFace, 20, kYellow, kNavy);
    reference.draw(x, 0, "B" + character, kFace, 20, kRed, kNavy);
    EXPECT_TRUE(reference.matches(page, 0, 0));

    // Yellow ink reaches into the double-byte character; red ink starts behind it.
    const Box yellow = boundsOf(page, colorToPixel(kYellow));
    const Box red = boundsOf(page, colorToPixel(kRed));
    const int32_t latin = measured("A", 20);
    ASSERT_FALSE(yellow.empty());
    ASSERT_FALSE(red.empty());
    EXPECT_GT(yellow.right, latin);
    EXPECT_GE(red.left, x);
}

// The layout's measured width equals the width of the cell that the renderer paints.
void expectMeasuredWidthIsDrawnWidth(const std::string& text, int32_t fontSize) {
    PageUnderTest page(kW + 200, kH);
    page.addLine(5, fontSize, kYellow, kNavy, text);
    ASSERT_TRUE(page.render());
    const Box cell = boundsOf(page, colorToPixel(kNavy));
    ASSERT_FALSE(cell.empty()) << text;
    EXPECT_EQ(0, cell.left);
    EXPECT_EQ(measured(text, fontSize), cell.right + 1) << text;
}

// The ink of one character drawn alone, row by row: a font without the character would draw
// the same replacement box for both characters compared.
std::vector<Pixel> inkOf(const std::string& character) {
    PageUnderTest page(kW, kH);
    page.addLine(0, 24, kYellow, 0, character);
    EXPECT_TRUE(page.render());
    std::vector<Pixel> ink(page.layers.page(), page.layers.page() + kW * kH);
    return ink;
}

void expectDistinctGlyphs(const std::string& one, const std::string& other) {
    const std::vector<Pixel> a = inkOf(one), b = inkOf(other);
    size_t inkA = 0;
    for (Pixel p : a) inkA += p != 0;
    EXPECT_GT(inkA, 30u) << "no glyph drawn";
    EXPECT_NE(a, b) << "both characters drawn alike: the font lacks them";
}

TEST(RenderCp932, CodePageIs932) { ASSERT_EQ(932u, GetACP()); }

TEST(RenderCp932, TrailByte5CIsPartOfTheCharacter) {
    expectTrailByteIsNoEscape("\x95\x5C");  // the character for "table"
}

TEST(RenderCp932, MeasuredWidthIsDrawnWidth) {
    const char* texts[] = {"\x95\x5C", "\x93\xFA\x96\x7B\x8C\xEA", "Mixed \x93\xFA\x96\x7B text",
                           "\xB1\xB2\xB3 kana"};
    for (const char* text : texts) {
        expectMeasuredWidthIsDrawnWidth(text, 16);
        expectMeasuredWidthIsDrawnWidth(text, 28);
    }
}

TEST(RenderCp932, GlyphsComeFromAFontThatHasThem) {
    expectDistinctGlyphs("\x95\x5C", "\x93\xFA");
}

TEST(RenderCp936, CodePageIs936) { ASSERT_EQ(936u, GetACP()); }

TEST(RenderCp936, TrailByte5CIsPartOfTheCharacter) {
    expectTrailByteIsNoEscape("\x81\x5C");
}

TEST(RenderCp936, MeasuredWidthIsDrawnWidth) {
    const char* texts[] = {"\x81\x5C", "\xD6\xD0\xCE\xC4", "Mixed \xD6\xD0\xCE\xC4 text"};
    for (const char* text : texts) {
        expectMeasuredWidthIsDrawnWidth(text, 16);
        expectMeasuredWidthIsDrawnWidth(text, 28);
    }
}

TEST(RenderCp936, GlyphsComeFromAFontThatHasThem) {
    expectDistinctGlyphs("\xD6\xD0", "\xCE\xC4");
}

}  // namespace
}  // namespace qel
