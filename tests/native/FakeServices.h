// Platform stand-ins for native tests: clocks that move only when told (or by the sleeps of
// the code under test), a fixed-width measurer, counted renders and presentations, and
// switches that make them throw.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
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
        advance(uint64_t{milliseconds} * 1000);
        sleeps.fetch_add(1);
        std::this_thread::yield();
    }
    uint64_t microseconds() override {
        if (onMicroseconds) onMicroseconds();
        return micros.load();
    }
    // Its waits move both clocks on to the time waited for.
    std::unique_ptr<PreciseSleeper> createSleeper() override {
        return std::make_unique<Sleeper>(*this);
    }
    // Moves both clocks on: the microseconds by us, the tick count by the whole
    // milliseconds that have passed (the rest below one millisecond is kept for later).
    void advance(uint64_t us) {
        std::lock_guard<std::mutex> lock(advanceLock_);
        micros.fetch_add(us);
        const uint64_t total = belowMillisecond_ + us;
        now.fetch_add(static_cast<uint32_t>(total / 1000));
        belowMillisecond_ = total % 1000;
    }

    // Measuring: pixelsPerByte per byte (0: half the font height).
    std::unique_ptr<TextMeasurer> createMeasurer() override {
        return std::make_unique<FixedWidthMeasurer>(pixelsPerByte);
    }

    // Unicode texts: each character pixelsPerByte for every byte the code page gives it (at
    // least one), so that a Unicode page lays out as the same page in the code page.
    std::unique_ptr<WideTextMeasurer> createWideMeasurer() override {
        return std::make_unique<CodePageWidths>(*this);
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
    std::atomic<uint64_t> micros{1000000};  // the microsecond clock
    std::function<void()> onMicroseconds;   // as onTickCount, for the microsecond clock
    std::atomic<int> preciseSleeps{0};      // sleepUntil calls that waited
    // How much later than asked a wait for the given due time ends (a timer's lateness).
    std::function<uint64_t(uint64_t due)> wakeLate;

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

private:
    class CodePageWidths final : public WideTextMeasurer {
    public:
        explicit CodePageWidths(FakeServices& fake) : fake_(fake) {}
        void selectFont(const FontRecord&, int32_t height) override { height_ = height; }
        int32_t width(const char32_t* points, size_t count) override {
            int32_t sum = 0;
            for (size_t i = 0; i < count; ++i) sum += of(points[i]);
            return sum;
        }
        bool prefixWidths(const char32_t* points, size_t count, int32_t* widths) override {
            int32_t sum = 0;
            for (size_t i = 0; i < count; ++i) widths[i] = sum += of(points[i]);
            return true;
        }

    private:
        int32_t of(char32_t point) {
            const int32_t per = fake_.pixelsPerByte > 0 ? fake_.pixelsPerByte
                                                        : (height_ / 2 > 0 ? height_ / 2 : 1);
            const size_t bytes = fake_.ansiCharacter(point).size();
            return per * static_cast<int32_t>(bytes > 0 ? bytes : 1);
        }
        FakeServices& fake_;
        int32_t height_ = 0;
    };

    class Sleeper final : public PreciseSleeper {
    public:
        explicit Sleeper(FakeServices& fake) : fake_(fake) {}
        void sleepUntil(uint64_t due) override {
            const int64_t left = static_cast<int64_t>(due - fake_.micros.load());
            if (left > 0) {
                fake_.advance(static_cast<uint64_t>(left));
                fake_.preciseSleeps.fetch_add(1);
                if (fake_.wakeLate) fake_.advance(fake_.wakeLate(due));
            }
            std::this_thread::yield();
        }

    private:
        FakeServices& fake_;
    };

    std::mutex advanceLock_;
    uint64_t belowMillisecond_ = 0;
};

}  // namespace qel
