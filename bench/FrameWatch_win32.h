// Tells new frames in a window from the ones already seen, as a host can: it reads back
// eight whole rows and eight whole columns of the client area, spread evenly, and compares
// their hash with the last one. MoveUp and MoveLeft shift the whole text by a pixel each
// step, so every step changes the strips; reading strips rather than the whole area keeps a
// read-back at a few tenths of a millisecond even at 3840x2160.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/GdiHandles.h"

namespace qel::bench {

class FrameWatch {
public:
    FrameWatch(HWND window, int width, int height);
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    explicit operator bool() const { return rows_.bits && columns_.bits; }
    // Reads the strips back; true when they show a frame other than the one seen before.
    bool changed();

    static constexpr int kStrips = 8;

private:
    // A 32-bit DIB section selected into a memory DC of its own.
    struct Strips {
        Strips(int w, int h);
        ScopedGdiObject<HBITMAP> bitmap;  // before dc: deleted once dc has let it go
        ScopedDC dc;
        const uint32_t* bits = nullptr;
        size_t pixels = 0;
    };

    uint64_t sample();  // reads the strips and hashes them

    HWND window_;
    int width_, height_;
    Strips rows_, columns_;
    uint64_t lastHash_ = 0;
};

}  // namespace qel::bench
