#include "bench/FrameWatch_win32.h"

#include <initializer_list>

namespace qel::bench {

FrameWatch::Strips::Strips(int w, int h) : dc(CreateCompatibleDC(nullptr)) {
    if (!dc || w <= 0 || h <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bitmap.reset(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &p, nullptr, 0));
    if (!bitmap) return;
    SelectObject(dc.get(), bitmap.get());
    bits = static_cast<const uint32_t*>(p);
    pixels = static_cast<size_t>(w) * h;
}

FrameWatch::FrameWatch(HWND window, int width, int height)
    : window_(window), width_(width), height_(height), rows_(width, kStrips),
      columns_(kStrips, height) {}

uint64_t FrameWatch::sample() {
    {
        ScopedWindowDC screen(window_);
        if (!screen) return lastHash_;
        for (int k = 0; k < kStrips; ++k) {
            const int y = (2 * k + 1) * height_ / (2 * kStrips);
            const int x = (2 * k + 1) * width_ / (2 * kStrips);
            BitBlt(rows_.dc.get(), 0, k, width_, 1, screen.get(), 0, y, SRCCOPY);
            BitBlt(columns_.dc.get(), k, 0, 1, height_, screen.get(), x, 0, SRCCOPY);
        }
    }
    GdiFlush();
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the pixels
    for (const Strips* s : {&rows_, &columns_})
        for (size_t i = 0; i < s->pixels; ++i) hash = (hash ^ s->bits[i]) * 1099511628211ull;
    return hash;
}

bool FrameWatch::changed() {
    uint64_t hash = sample();
    if (hash == lastHash_) return false;
    // The strips are read one by one: a frame presented meanwhile leaves some of them from
    // the frame before. Read again until two reads agree, so that such a mix does not count
    // as a frame of its own.
    for (int i = 0; i < 4; ++i) {
        const uint64_t again = sample();
        if (again == hash) break;
        hash = again;
    }
    lastHash_ = hash;
    return true;
}

}  // namespace qel::bench
