// The GDI high-water mark of this process. Wine reports no GDI object count; its handle
// table reuses freed slots first, so the highest slot that a burst of fresh objects reaches
// grows only when objects leak.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qel::testing {

inline unsigned gdiHighWater() {
    std::vector<HBRUSH> probe;
    probe.reserve(256);
    for (int i = 0; i < 256; ++i) probe.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    unsigned high = 0;
    for (HBRUSH b : probe) {
        high = std::max(high, static_cast<unsigned>(reinterpret_cast<uintptr_t>(b) & 0xFFFF));
        DeleteObject(b);
    }
    return high;
}

}  // namespace qel::testing
