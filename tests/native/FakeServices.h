// Platform stand-ins for native tests: a clock that moves only when told (or by the sleeps
// of the code under test), a fixed-width measurer, counted renders and presentations, and
// switches that make them throw.
#pragma once

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Services.h"
#include "render/FixedWidthMeasurer.h"

namespace qel {

class FakeServices : public PlatformServices {
public:
    // Clock
    uint32_t tickCount() override {
        if (onTickCount) onTickCount();
        return now.load();
    }
    void sleep(uint32_t milliseconds) override {
        now.fetch_add(milliseconds);
        sleeps.fetch_add(1);
        std::this_thread::yield();
    }

    // Measuring: pixelsPerByte per byte (0: half the font height).
    std::unique_ptr<TextMeasurer> createMeasurer() override {
        return std::make_unique<FixedWidthMeasurer>(pixelsPerByte);
    }

    // A single-byte code page with ASCII unless a test sets its own rules.
    bool isLeadByte(uint8_t b) override { return leadByte ? leadByte(b) : false; }
    std::string ansiCharacter(uint32_t codePoint) override {
        return encode ? encode(codePoint) : PlatformServices::ansiCharacter(codePoint);
    }

    void renderPage(const PageToRender& page) override {
        renders.fetch_add(1);
        if (throwOnRender) throw std::runtime_error("render failed");
        if (onRender) onRender(page);
    }

    void presentFrame(void*, const BitmapInfoHeader& header, const Pixel* bits, int32_t,
                      int32_t, int32_t width, int32_t height) override {
        presents.fetch_add(1);
        if (onPresent) onPresent();
        if (throwOnPresent) throw std::runtime_error("present failed");
        lastHeader = header;
        if (keepFrames && bits && width > 0 && height > 0)
            lastFrame.assign(bits, bits + static_cast<size_t>(width) * height);
    }

    std::atomic<uint32_t> now{1000};
    std::function<void()> onTickCount;  // runs on the reading thread before the clock is read
    std::atomic<int> sleeps{0};

    int32_t pixelsPerByte = 8;
    std::function<bool(uint8_t)> leadByte;
    std::function<std::string(uint32_t)> encode;

    std::atomic<int> renders{0};
    std::atomic<bool> throwOnRender{false};
    std::function<void(const PageToRender&)> onRender;

    std::atomic<int> presents{0};
    std::atomic<bool> throwOnPresent{false};
    std::function<void()> onPresent;  // runs on the presenting thread, before the frame is kept
    bool keepFrames = false;
    BitmapInfoHeader lastHeader;
    std::vector<Pixel> lastFrame;
};

}  // namespace qel
