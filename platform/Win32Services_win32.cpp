// The product's platform: the kernel's tick count and sleep, GDI measuring, rendering and
// presentation, the ANSI code page's lead bytes.
#include <windows.h>

#include "engine/Services.h"

namespace qel {

namespace {

class Win32Services : public PlatformServices {
public:
    uint32_t tickCount() override { return GetTickCount(); }
    void sleep(uint32_t milliseconds) override { Sleep(milliseconds); }
    std::unique_ptr<TextMeasurer> createMeasurer() override { return nullptr; }
    bool isLeadByte(uint8_t byte) override { return IsDBCSLeadByte(byte) != 0; }
    void renderPage(TextPlugin&) override {}
    void presentFrame(void* window, const BitmapInfoHeader& header, const Pixel* bits,
                      int32_t x, int32_t y, int32_t width, int32_t height) override {
        HWND hwnd = static_cast<HWND>(window);
        HDC dc = GetDC(hwnd);
        StretchDIBits(dc, x, y, width, height, 0, 0, width, height, bits,
                      reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCCOPY);
        ReleaseDC(hwnd, dc);
    }
};

}  // namespace

PlatformServices& defaultServices() {
    static Win32Services services;
    return services;
}

}  // namespace qel
