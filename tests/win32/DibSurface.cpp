/*
 * Gives tests pixels that they can read straight from memory. A surface owns its context and
 * bitmap for its lifetime; readWindowPixels copies a window into a temporary one and returns the
 * pixels, or nothing for a size of zero or less.
 */
#include "tests/win32/DibSurface.h"

#include <stdexcept>

namespace qeltest {

namespace {

HBITMAP makeTopDownDib(HDC dc, int width, int height, uint32_t** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first in memory, which at() relies on when it indexes
    // by y * width.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    *bits = static_cast<uint32_t*>(memory);
    return bitmap;
}

}  // namespace

// bits_ is declared before bitmap_, so its null initializer runs before makeTopDownDib stores the
// pixel address.
DibSurface::DibSurface(int width, int height)
    : width_(width),
      height_(height),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(makeTopDownDib(dc_.get(), width, height, &bits_)),
      selected_(dc_.get(), bitmap_.get()) {
    if (!dc_ || !bitmap_ || !bits_) throw std::runtime_error("no test bitmap");
}

void DibSurface::copyFrom(HDC source, int left, int top) {
    BitBlt(dc_.get(), 0, 0, width_, height_, source, left, top, SRCCOPY);
    // GDI may batch the copy; without the flush a read through bits_ could see old pixels.
    GdiFlush();
}

std::vector<uint32_t> readWindowPixels(HWND window, int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    qel::ScopedWindowDC source(window);
    DibSurface surface(width, height);
    surface.copyFrom(source.get(), left, top);
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out[static_cast<size_t>(y) * width + x] = surface.at(x, y);
    return out;
}

}  // namespace qeltest
