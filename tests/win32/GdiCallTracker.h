// Counts the GDI objects, device contexts and global blocks that the code linked into this
// test program creates and gives back, by routing its imports of the creating and releasing
// functions through counting wrappers. The count of objects still held tells a leak exactly;
// it also works where the system's own GDI object count is not available.
#pragma once

#include <windows.h>

#include <cstddef>

namespace qel::testing {

class GdiCallTracker {
public:
    // Starts counting; only what is created from now on is counted.
    GdiCallTracker();
    ~GdiCallTracker();
    GdiCallTracker(const GdiCallTracker&) = delete;
    GdiCallTracker& operator=(const GdiCallTracker&) = delete;

    // Fonts, brushes, bitmaps and palettes created and not deleted.
    size_t liveObjects() const;
    // Contexts from CreateDC or CreateCompatibleDC not deleted.
    size_t liveDCs() const;
    // GetDC results not released.
    size_t liveWindowDCs() const;
    // GlobalAlloc blocks not freed, and GlobalLock calls not matched by GlobalUnlock.
    size_t liveGlobals() const;
    size_t liveLocks() const;
    // Everything above together.
    size_t liveTotal() const;

    // Number of creating calls counted so far (to show that the wrappers are in the path).
    size_t creations() const;
};

}  // namespace qel::testing
