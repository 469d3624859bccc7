// What the Win32 playback tests need of a host: the DLL loaded by name (the host's loader), a real window that
// is pumped every 10 ms while the test waits, scratch files, and pixel probes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "host/PluginLibrary.h"
#include "include/qeltext.h"

namespace qeltest {

// The DLL loaded by name, as a host loads it.
using Plugin = PluginLibrary;

// A top-level window whose client area is width x height, filled with fill (0x00BBGGRR).
class TestWindow {
public:
    TestWindow(int width, int height, COLORREF fill, int x = 0, int y = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND hwnd() const { return window_; }
    // The colour shown at client (x, y), as 0x00BBGGRR.
    COLORREF pixel(int x, int y) const;
    // Counts client pixels of exactly this colour in the rectangle.
    int count(COLORREF colour, int left, int top, int right, int bottom) const;

private:
    HWND window_ = nullptr;
    HBRUSH brush_ = nullptr;
};

// Pumps the thread's messages every 10 ms until done() or the timeout; true when done.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void pumpFor(DWORD ms);

// A scratch folder removed with its files afterwards.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::string path(const std::string& name) const { return root_ + "\\" + name; }
    std::string write(const std::string& name, const std::string& bytes) const;
    // Writes the text file and its ".Tim" companion for the first checkLength bytes.
    std::string writeText(const std::string& name, const std::string& bytes, int checkLength) const;

private:
    std::string root_;
};

}  // namespace qeltest
