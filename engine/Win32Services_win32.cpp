// The product's platform: the kernel's tick count and sleep, GDI measuring, rendering and
// presentation, the ANSI code page's lead bytes.
#include <windows.h>

#include "engine/Services.h"
#include "platform/GdiHandles.h"
#include "render/GdiMeasurer_win32.h"
#include "render/PageRenderer_win32.h"

namespace qel {

namespace {

class Win32Services : public PlatformServices {
public:
    uint32_t tickCount() override { return GetTickCount(); }
    void sleep(uint32_t milliseconds) override { Sleep(milliseconds); }
    std::unique_ptr<TextMeasurer> createMeasurer() override {
        return std::make_unique<GdiMeasurer>();
    }
    bool isLeadByte(uint8_t byte) override { return IsDBCSLeadByte(byte) != 0; }
    void renderPage(const PageToRender& page) override {
        renderPageWithGdi(page, [this](uint8_t b) { return isLeadByte(b); });
    }
    void presentFrame(void* window, const BitmapInfoHeader& header, const Pixel* bits,
                      int32_t x, int32_t y, int32_t width, int32_t height) override {
        // Without a window GetDC would give the whole screen: nothing is drawn then.
        if (!window || !bits || width <= 0 || height <= 0) return;
        ScopedWindowDC dc(static_cast<HWND>(window));
        if (!dc) return;
        StretchDIBits(dc.get(), x, y, width, height, 0, 0, width, height, bits,
                      reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, SRCCOPY);
    }
};

}  // namespace

PlatformServices& defaultServices() {
    static Win32Services services;
    return services;
}

}  // namespace qel
