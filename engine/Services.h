// The narrow seam between the platform-neutral core and the platform: time, text
// measuring, the code page, page rendering and frame presentation. The product plugs in
// Win32 (GDI, kernel); native tests plug in fakes that make layout and timing exact.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Color.h"
#include "render/PageToRender.h"
#include "render/TextMeasurer.h"
#include "render/WideTextMeasurer.h"

namespace qel {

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

// Waits of one thread for a reading of the microsecond clock; each waiting thread makes its
// own (see PlatformServices::createSleeper).
class PreciseSleeper {
public:
    virtual ~PreciseSleeper() = default;
    // Returns once the clock has reached due, at once when it already has. The distance is
    // taken modulo 2^64 and read as signed, so the clock's wrap does not matter.
    virtual void sleepUntil(uint64_t due) = 0;
    // The same for the wake of a step, which should come as close to due as the platform
    // allows: a sleeper may wake a little early and wait out the rest busily, for a bounded
    // time. Only step wakes come here, so a held page never waits busily. By default as
    // sleepUntil.
    virtual void sleepUntilStep(uint64_t due) { sleepUntil(due); }
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual uint32_t tickCount() = 0;
    // The same from a clock that advances every millisecond, for timing the worker's sleeps
    // (the tick count may move in steps of many milliseconds); by default the tick count.
    virtual uint32_t pacingClock() { return tickCount(); }
    virtual void sleep(uint32_t milliseconds) = 0;
    // Microseconds since an arbitrary start from a steady clock of high resolution (the
    // performance counter on Windows), wrapping at 2^64: only differences of two readings
    // mean anything. By default the pacing clock, carried on across its wrap at 2^32 ms.
    virtual uint64_t microseconds();
    // A waiter for the calling thread, made once and kept for its waits. By default it
    // sleeps with sleep(), whole milliseconds rounded up.
    virtual std::unique_ptr<PreciseSleeper> createSleeper();

    virtual std::unique_ptr<TextMeasurer> createMeasurer() = 0;
    // The measurer of Unicode texts, by code point; null where the platform has none (the
    // layout then measures their UTF-8 bytes with createMeasurer's).
    virtual std::unique_ptr<WideTextMeasurer> createWideMeasurer() { return nullptr; }

    // True when the byte opens a double-byte character in the ANSI code page.
    virtual bool isLeadByte(uint8_t byte) = 0;

    // The bytes of a Unicode character in the ANSI code page; empty when the code page lacks
    // it. Without a code page of its own a platform has ASCII only.
    virtual std::string ansiCharacter(uint32_t codePoint) {
        return codePoint < 0x80 ? std::string(1, static_cast<char>(codePoint)) : std::string();
    }

    // Draws a laid-out page into its page layer. May throw.
    virtual void renderPage(const PageToRender& page) = 0;

    // Shows a bottom-up 32-bit frame of width x height at (x, y) in the window's client area.
    virtual void presentFrame(void* window, const BitmapInfoHeader& header, const Pixel* bits,
                              int32_t x, int32_t y, int32_t width, int32_t height) = 0;

private:
    // The default microseconds(): the pacing clock's milliseconds so far, counted on past
    // its wraps; kNotRead before the first reading.
    static constexpr uint64_t kNotRead = ~uint64_t{0};
    std::atomic<uint64_t> pacingMilliseconds_{kNotRead};
};

// The services of the build: Win32 in the DLL, plain stand-ins in the native build.
PlatformServices& defaultServices();

}  // namespace qel
