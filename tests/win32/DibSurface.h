// A top-down 32-bit device-independent bitmap selected into a memory context of its own:
// tests draw into it and probe its pixels, or copy a window into it to read the window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/GdiHandles.h"

namespace qeltest {

class DibSurface {
public:
    // Throws std::runtime_error when the bitmap cannot be made.
    DibSurface(int width, int height);
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    HDC dc() const { return dc_.get(); }
    uint32_t* bits() const { return bits_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at (x, y) as 0x00RRGGBB.
    uint32_t at(int x, int y) const {
        return bits_[static_cast<size_t>(y) * width_ + x] & 0x00FFFFFFu;
    }
    // Copies width x height pixels of the source context from (left, top).
    void copyFrom(HDC source, int left, int top);

private:
    int width_, height_;
    uint32_t* bits_ = nullptr;
    qel::ScopedDC dc_;
    qel::ScopedBitmap bitmap_;
    qel::ScopedSelect selected_;
};

// The pixels of a window's client area (the screen for a null window) from (left, top),
// top row first, as 0x00RRGGBB.
std::vector<uint32_t> readWindowPixels(HWND window, int left, int top, int width, int height);

}  // namespace qeltest
