// The narrow seam between the platform-neutral core and the platform: time, text
// measuring, the code page, page rendering and frame presentation. The product plugs in
// Win32 (GDI, kernel); native tests plug in fakes that make layout and timing exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "plugin/FontRecord.h"
#include "plugin/TextLine.h"

namespace qel {

class TextPlugin;

// The 40-byte device-independent bitmap header, field for field BITMAPINFOHEADER.
struct BitmapInfoHeader {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "bitmap header must be 40 bytes");

// Pixel width of byte strings in one font at a time. One measurer lives for one layout
// call and owns whatever platform objects it needs for that call.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Makes the font with this record and cell height the one that width() measures in.
    virtual void selectFont(const FontRecord& font, int32_t height) = 0;
    virtual int32_t width(const char* bytes, size_t count) = 0;
    // Optional: the widths of all prefixes of a byte string in one call, widths[i] being
    // exactly width(bytes, i + 1) for every i below count. False when the measurer cannot
    // give them exactly for these bytes; callers then measure each prefix with width().
    virtual bool prefixWidths(const char* /*bytes*/, size_t /*count*/, int32_t* /*widths*/) {
        return false;
    }
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t tickCount() = 0;
    virtual void sleep(uint32_t milliseconds) = 0;

    virtual std::unique_ptr<TextMeasurer> createMeasurer() = 0;

    // True when the byte opens a double-byte character in the ANSI code page.
    virtual bool isLeadByte(uint8_t byte) = 0;

    // Draws the laid-out page of the instance into its pageLayer. May throw.
    virtual void renderPage(TextPlugin& plugin) = 0;

    // Shows a bottom-up 32-bit frame of width x height at (x, y) in the window's client area.
    virtual void presentFrame(void* window, const BitmapInfoHeader& header, const Pixel* bits,
                              int32_t x, int32_t y, int32_t width, int32_t height) = 0;
};

// The services of the build: Win32 in the DLL, plain stand-ins in the native build.
PlatformServices& defaultServices();

}  // namespace qel
