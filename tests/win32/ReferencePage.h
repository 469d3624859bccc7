// Helpers for rendering tests: an instance with a page laid out by hand, and a reference
// drawing made with the same GDI calls on a top-down 32-bit bitmap of the render size, to
// which the rendered pageLayer is compared pixel for pixel.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Playback.h"
#include "platform/GdiHandles.h"
#include "tests/win32/DibSurface.h"

namespace qel::testing {

FontRecord fontRecord(const char* face, int32_t weight = 0, uint8_t italic = 0,
                      uint8_t underline = 0, uint8_t strikeOut = 0);

// A playback of the given display size whose page layer holds 0x000000FF everywhere.
class PageUnderTest {
public:
    PageUnderTest(int32_t width, int32_t height);

    // Appends a line to the line table.
    void addLine(int32_t y, int32_t fontSize, ColorValue textColor, ColorValue backColor,
                 const std::string& text, const FontRecord& font = defaultFontRecord());
    void setTitle(const std::string& text, const FontRecord& font = defaultFontRecord());
    void showTitle(int32_t height, int32_t fontSize, bool autoCenter, ColorValue color,
                   ColorValue backColor);

    bool render() { return plugin.DrswTextData(); }
    // A view of the page drawn as DrswTextData draws one; false when the drawing failed.
    bool render(const PageToRender& view);
    Pixel at(int32_t x, int32_t y) const;
    int32_t width() const { return layers.width(); }
    int32_t height() const { return layers.height(); }

    Settings settings;
    Layers layers;
    Playback plugin{settings, layers};
};

// The bounding box of the pixels of one value; empty when there are none.
struct Box {
    int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // right, bottom inclusive
    bool empty() const { return right < 0; }
};
Box boundsOf(const PageUnderTest& page, Pixel value);
size_t countOf(const PageUnderTest& page, Pixel value);

class ReferencePage {
public:
    // A black bitmap of (displayWidth + 100) x (displayHeight + 100).
    ReferencePage(int32_t displayWidth, int32_t displayHeight);

    // Draws bytes with an opaque cell at (x, y) in a non-anti-aliased font of this cell
    // height; returns their extent.
    int32_t draw(int32_t x, int32_t y, const std::string& bytes, const FontRecord& font,
                 int32_t fontSize, ColorValue color, ColorValue backColor);
    int32_t extent(const std::string& bytes, const FontRecord& font, int32_t fontSize);
    // Blackens every row from this one down.
    void clearFrom(int32_t row);

    // The pixel (0x00RRGGBB) at column x of bitmap row y.
    Pixel at(int32_t x, int32_t y) const;

    // Compares every pixel of the page with the reference: display row Y shows bitmap row Y
    // inside the band and Y + topOffset below it.
    ::testing::AssertionResult matches(const PageUnderTest& page, int32_t band,
                                       int32_t topOffset) const;

private:
    int32_t width_, height_;
    ::qeltest::DibSurface surface_;
};

}  // namespace qel::testing
