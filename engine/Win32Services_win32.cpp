// The product's platform: the kernel's tick count and sleep, the performance counter and a
// waitable timer for precise waits, GDI measuring, rendering and presentation, the ANSI code
// page's lead bytes and characters.
#include <windows.h>

#include <string>
#include <utility>

#include "engine/Services.h"
#include "platform/GdiHandles.h"
#include "platform/WaitableTimer.h"
#include "render/GdiMeasurer_win32.h"
#include "render/GdiWideMeasurer_win32.h"
#include "render/PageRenderer_win32.h"

namespace qel {

namespace {

// Waits on a timer of its own; where the timer cannot be had or set, with the seam's
// default waits of whole milliseconds.
class TimerSleeper final : public PreciseSleeper {
public:
    TimerSleeper(PlatformServices& clock, std::unique_ptr<PreciseSleeper> fallback)
        : clock_(clock), fallback_(std::move(fallback)) {}
    void sleepUntil(uint64_t due) override {
        const int64_t left = static_cast<int64_t>(due - clock_.microseconds());
        if (left <= 0) return;
        if (!timer_.wait(static_cast<uint64_t>(left))) fallback_->sleepUntil(due);
    }
    // The timer's wake under Wine and on a busy system comes a fraction of a millisecond
    // late as a rule: the timer is set kStepLead early and the rest is spent yielding the
    // processor until due, at most kStepLead plus the timer's own earliness.
    void sleepUntilStep(uint64_t due) override {
        const int64_t left = static_cast<int64_t>(due - clock_.microseconds());
        if (left <= 0) return;
        if (left > static_cast<int64_t>(kStepLead)) sleepUntil(due - kStepLead);
        const uint64_t spinFrom = clock_.microseconds();
        while (static_cast<int64_t>(due - clock_.microseconds()) > 0 &&
               clock_.microseconds() - spinFrom < 2 * kStepLead)
            SwitchToThread();
    }

private:
    static constexpr uint64_t kStepLead = 800;  // microseconds

    PlatformServices& clock_;
    std::unique_ptr<PreciseSleeper> fallback_;
    WaitableTimer timer_;
};

class Win32Services : public PlatformServices {
public:
    Win32Services() {
        if (!QueryPerformanceFrequency(&frequency_)) frequency_.QuadPart = 0;
    }
    uint32_t tickCount() override { return GetTickCount(); }
    uint32_t pacingClock() override {
        uint64_t counted = 0;
        if (!counter(counted)) return GetTickCount();
        return static_cast<uint32_t>(inUnits(counted, 1000u));
    }
    void sleep(uint32_t milliseconds) override { Sleep(milliseconds); }
    uint64_t microseconds() override {
        uint64_t counted = 0;
        if (!counter(counted)) return PlatformServices::microseconds();
        return inUnits(counted, 1000000u);
    }
    std::unique_ptr<PreciseSleeper> createSleeper() override {
        return std::make_unique<TimerSleeper>(*this, PlatformServices::createSleeper());
    }
    std::unique_ptr<TextMeasurer> createMeasurer() override {
        return std::make_unique<GdiMeasurer>();
    }
    std::unique_ptr<WideTextMeasurer> createWideMeasurer() override {
        return std::make_unique<GdiWideMeasurer>();
    }
    bool isLeadByte(uint8_t byte) override { return IsDBCSLeadByte(byte) != 0; }
    std::string ansiCharacter(uint32_t codePoint) override {
        if (codePoint > 0xFFFF) return {};
        const wchar_t wide = static_cast<wchar_t>(codePoint);
        char bytes[8] = {};
        BOOL usedDefault = FALSE;
        const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                          sizeof bytes, nullptr, &usedDefault);
        if (n <= 0 || usedDefault) return {};
        // Only a character that converts back to itself is the code page's own.
        wchar_t back = 0;
        if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, n, &back, 1) != 1 ||
            back != wide)
            return {};
        return std::string(bytes, static_cast<size_t>(n));
    }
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

private:
    bool counter(uint64_t& ticks) const {
        LARGE_INTEGER now;
        if (frequency_.QuadPart <= 0 || !QueryPerformanceCounter(&now)) return false;
        ticks = static_cast<uint64_t>(now.QuadPart);
        return true;
    }
    // Counter ticks in units of 1/perSecond s; whole seconds and the rest apart, so that the
    // product cannot overflow.
    uint64_t inUnits(uint64_t ticks, uint64_t perSecond) const {
        const uint64_t frequency = static_cast<uint64_t>(frequency_.QuadPart);
        return ticks / frequency * perSecond + ticks % frequency * perSecond / frequency;
    }

    LARGE_INTEGER frequency_{};
};

}  // namespace

PlatformServices& defaultServices() {
    static Win32Services services;
    return services;
}

}  // namespace qel
