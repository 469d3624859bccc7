// Plain stand-ins for the platform in the native build: a steady clock, a real sleep, a
// fixed-width measurer; no rendering and no screen.
#include <chrono>
#include <thread>

#include "engine/Services.h"
#include "render/FixedWidthMeasurer.h"

namespace qel {

namespace {

class NativeServices : public PlatformServices {
public:
    uint32_t tickCount() override {
        using namespace std::chrono;
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleep(uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    std::unique_ptr<TextMeasurer> createMeasurer() override {
        return std::make_unique<FixedWidthMeasurer>(0);
    }
    bool isLeadByte(uint8_t) override { return false; }
    void renderPage(const PageToRender&) override {}
    void presentFrame(void*, const BitmapInfoHeader&, const Pixel*, int32_t, int32_t, int32_t,
                      int32_t) override {}
};

}  // namespace

PlatformServices& defaultServices() {
    static NativeServices services;
    return services;
}

}  // namespace qel
