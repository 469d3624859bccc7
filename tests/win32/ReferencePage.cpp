// Rendering test helpers.
#include "tests/win32/ReferencePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "plugin/ParamTable.h"

namespace qel::testing {

// Builds both sides of a pixel comparison: a playback whose title and lines are laid out by hand,
// and a bitmap on which a test draws the expected result with plain GDI calls. A test fills
// PageUnderTest through addLine, setTitle and showTitle and renders it, then draws the reference
// run by run, placing the next run by the width that draw returns. matches then walks the display
// pixels and compares the two. The order of calls on the reference counts, since clearFrom wipes
// whatever was drawn earlier below its row.
FontRecord fontRecord(const char* face, int32_t weight, uint8_t italic, uint8_t underline,
                      uint8_t strikeOut) {
    FontRecord f;
    std::strncpy(f.lfFaceName, face, sizeof f.lfFaceName - 1);
    f.lfWeight = weight;
    f.lfItalic = italic;
    f.lfUnderline = underline;
    f.lfStrikeOut = strikeOut;
    return f;
}

PageUnderTest::PageUnderTest(int32_t width, int32_t height) {
    plugin.SetGeometry(width, height);
    settings.setDispTitleFlag(0);
    if (!plugin.AllocateLayers()) throw std::bad_alloc();
    // The fill is not 0, so a pixel that rendering never touched can be told from one it cleared.
    for (int32_t i = 0; i < width * height; ++i) layers.page()[i] = 0x000000FF;
}

void PageUnderTest::addLine(int32_t y, int32_t fontSize, ColorValue textColor,
                            ColorValue backColor, const std::string& text,
                            const FontRecord& font) {
    // lineCount is both the next free slot and the number of lines on the page, so a test may
    // lower it afterwards to take the last lines off again.
    TextLine& line = plugin.cursor.lineTable[plugin.cursor.lineCount++];
    line.x = 0;
    line.y = y;
    line.fontSize = fontSize;
    line.textColor = textColor;
    line.backColor = backColor;
    line.font = font;
    line.text = text;
}

void PageUnderTest::setTitle(const std::string& text, const FontRecord& font) {
    // Storing the text does not show it: the constructor turned the title off and showTitle turns
    // it on.
    if (!setParamValue(settings, QEL_PARAM_TITLE_STR, text.c_str()))
        throw std::length_error("title too long");
    settings.setTitleFont(font);
}

void PageUnderTest::showTitle(int32_t height, int32_t fontSize, bool autoCenter,
                              ColorValue color, ColorValue backColor) {
    settings.setDispTitleFlag(1);
    settings.setTitleHeight(height);
    settings.setTitleFontSize(fontSize);
    settings.setTitleAutoCenter(autoCenter ? 1 : 0);
    settings.setTitleColor(color);
    settings.setTitleBgColor(backColor);
}

// Hands the view straight to the page renderer, so a test can pass a null layer or a size of its
// own. True means that nothing was thrown, not that anything was drawn.
bool PageUnderTest::render(const PageToRender& view) {
    try {
        defaultServices().renderPage(view);
        return true;
    } catch (...) {
        return false;
    }
}

Pixel PageUnderTest::at(int32_t x, int32_t y) const {
    return layers.page()[static_cast<size_t>(y) * width() + x];
}

Box boundsOf(const PageUnderTest& page, Pixel value) {
    // The box starts inverted, so the first match sets all four edges: a single pixel at (3, 5)
    // gives 3, 5, 3, 5.
    Box box;
    for (int32_t y = 0; y < page.height(); ++y)
        for (int32_t x = 0; x < page.width(); ++x)
            if (page.at(x, y) == value) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

size_t countOf(const PageUnderTest& page, Pixel value) {
    size_t n = 0;
    for (int32_t y = 0; y < page.height(); ++y)
        for (int32_t x = 0; x < page.width(); ++x) n += page.at(x, y) == value;
    return n;
}

// The 100 spare rows let matches read up to 100 rows further down than the display reaches. width_
// and height_ must stay declared before surface_, which is built from them.
ReferencePage::ReferencePage(int32_t displayWidth, int32_t displayHeight)
    : width_(displayWidth + 100), height_(displayHeight + 100), surface_(width_, height_) {
    clearFrom(0);
}

int32_t ReferencePage::draw(int32_t x, int32_t y, const std::string& bytes,
                            const FontRecord& font, int32_t fontSize, ColorValue color,
                            ColorValue backColor) {
    ScopedFont f(CreateFontA(fontSize, 0, 0, 0, font.lfWeight, font.lfItalic, font.lfUnderline,
                             font.lfStrikeOut, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                             FF_SWISS, font.lfFaceName));
    // Declared after f and so destroyed before it: a font must not be deleted while a context has
    // it selected.
    ScopedSelect selected(surface_.dc(), f.get());
    SetTextColor(surface_.dc(), color);
    SetBkColor(surface_.dc(), backColor);
    TextOutA(surface_.dc(), x, y, bytes.data(), static_cast<int>(bytes.size()));
    SIZE size{};
    GetTextExtentPointA(surface_.dc(), bytes.data(), static_cast<int>(bytes.size()), &size);
    // GDI may batch its drawing; the flush makes the pixels complete before at or clearFrom
    // touches the bitmap memory directly.
    GdiFlush();
    return size.cx;
}

int32_t ReferencePage::extent(const std::string& bytes, const FontRecord& font,
                              int32_t fontSize) {
    // Must ask for the same font as draw, or a title centred by this width would be drawn with
    // another one.
    ScopedFont f(CreateFontA(fontSize, 0, 0, 0, font.lfWeight, font.lfItalic, font.lfUnderline,
                             font.lfStrikeOut, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                             FF_SWISS, font.lfFaceName));
    ScopedSelect selected(surface_.dc(), f.get());
    SIZE size{};
    GetTextExtentPointA(surface_.dc(), bytes.data(), static_cast<int>(bytes.size()), &size);
    return size.cx;
}

void ReferencePage::clearFrom(int32_t row) {
    for (int32_t y = std::max(row, 0); y < height_; ++y)
        std::memset(surface_.bits() + static_cast<size_t>(y) * width_, 0, width_ * 4u);
}

Pixel ReferencePage::at(int32_t x, int32_t y) const {
    return surface_.at(x, y);
}

::testing::AssertionResult ReferencePage::matches(const PageUnderTest& page, int32_t band,
                                                  int32_t topOffset) const {
    size_t differences = 0;
    std::ostringstream first;
    for (int32_t y = 0; y < page.height(); ++y)
        for (int32_t x = 0; x < page.width(); ++x) {
            // With a band of 32 and an offset of 6, display row 31 is compared with bitmap row 31,
            // and row 32 with bitmap row 38.
            const int32_t source = y < band ? y : y + topOffset;
            const Pixel expected = at(x, source);
            const Pixel actual = page.at(x, y);
            if (expected == actual) continue;
            if (differences++ == 0)
                first << std::hex << "first at display (" << std::dec << x << ", " << y
                      << "): expected 0x" << std::hex << expected << ", got 0x" << actual;
        }
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ; " << first.str();
}

}  // namespace qel::testing
