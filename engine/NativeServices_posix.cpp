// Plain stand-ins for the platform in the native build: a steady clock, real sleeps, a
// fixed-width measurer; no rendering and no screen.
#include <chrono>
#include <thread>

#include "engine/Services.h"
#include "render/FixedWidthMeasurer.h"

namespace qel {

namespace {

// Counts from the steady clock's own epoch, so a reading means something only against another
// reading of the same clock; setting the system time does not disturb it.
uint64_t steadyMicroseconds() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

class SteadySleeper final : public PreciseSleeper {
public:
    void sleepUntil(uint64_t due) override {
        // The unsigned difference read as signed turns negative once due has passed: due 1000 at
        // clock 1500 gives -500 and no sleep, where the unsigned value would ask for an enormous
        // one.
        const int64_t left = static_cast<int64_t>(due - steadyMicroseconds());
        if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(left));
    }
};

class NativeServices : public PlatformServices {
public:
    uint32_t tickCount() override {
        using namespace std::chrono;
        // The cut to 32 bits wraps about every 49.7 days; the unsigned difference of two readings
        // stays right across one wrap.
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleep(uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    uint64_t microseconds() override { return steadyMicroseconds(); }
    std::unique_ptr<PreciseSleeper> createSleeper() override {
        return std::make_unique<SteadySleeper>();
    }
    std::unique_ptr<TextMeasurer> createMeasurer() override {
        return std::make_unique<FixedWidthMeasurer>(0);
    }
    std::unique_ptr<WideTextMeasurer> createWideMeasurer() override {
        return std::make_unique<FixedWidthWideMeasurer>(0);
    }
    bool isLeadByte(uint8_t) override { return false; }
    void renderPage(const PageToRender&) override {}
    void presentFrame(void*, const BitmapInfoHeader&, const Pixel*, int32_t, int32_t, int32_t,
                      int32_t) override {}
};

}  // namespace

PlatformServices& defaultServices() {
    // Built at the first call, even when threads race to it, and shared by all callers.
    static NativeServices services;
    return services;
}

}  // namespace qel
