// Sees every frame that a loaded module presents: the module's import of StretchDIBits is
// pointed at a forwarder that shows the frame to a callback first, on whichever thread
// presents it. One witness in a process at a time; the import is restored by the destructor.
#pragma once

#include <windows.h>

#include <functional>

namespace qeltest {

struct PresentedFrame {
    HDC dc;
    const void* bits;
    const BITMAPINFO* info;
    int width;
    int height;
};

class PresentWitness {
public:
    using Callback = std::function<void(const PresentedFrame&)>;
    // callback sees each frame before it is presented; returned, when given, right after.
    PresentWitness(HMODULE module, Callback callback, Callback returned = nullptr);
    ~PresentWitness();
    PresentWitness(const PresentWitness&) = delete;
    PresentWitness& operator=(const PresentWitness&) = delete;

    // False when the module imports no StretchDIBits from gdi32 (or another witness is up).
    bool installed() const { return slot_ != nullptr; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

}  // namespace qeltest
