// Writes what a window's client area shows into numbered 24-bit BMP files.
#pragma once

#include <windows.h>

#include <string>

class FrameRecorder {
public:
    FrameRecorder(std::string folder, unsigned maxFrames);
    // Captures the client area; false when the frame cannot be read or written.
    bool capture(HWND window);
    unsigned frames() const { return frames_; }
    bool full() const { return frames_ >= maxFrames_; }

private:
    std::string folder_;
    unsigned maxFrames_;
    unsigned frames_ = 0;
};
