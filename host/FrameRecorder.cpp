/*
 * Each capture reads the client area at 24 bits and writes file header, info header and rows as
 * one BMP. The count of frames written both names the next file and stops recording at the limit.
 */
#include "host/FrameRecorder.h"

#include <cstdio>
#include <vector>

#include "host/ClientCapture.h"

FrameRecorder::FrameRecorder(std::string folder, unsigned maxFrames)
    : folder_(std::move(folder)), maxFrames_(maxFrames) {
    CreateDirectoryA(folder_.c_str(), nullptr);
}

bool FrameRecorder::capture(HWND window) {
    if (full()) return false;
    ClientPixels frame;
    if (!captureClient(window, 24, frame)) return false;
    const BITMAPINFOHEADER& info = frame.info;
    const std::vector<unsigned char>& rows = frame.rows;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(rows.size());
    char name[64];
    std::snprintf(name, sizeof name, "\\frame%04u.bmp", frames_);
    FILE* out = std::fopen((folder_ + name).c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
              std::fwrite(&info, sizeof info, 1, out) == 1 &&
              std::fwrite(rows.data(), rows.size(), 1, out) == 1;
    // Closing comes first so that it happens even after a failed write; a failed close also fails
    // the frame.
    ok = std::fclose(out) == 0 && ok;
    // A failed frame keeps its number, so the next attempt overwrites its file.
    if (ok) ++frames_;
    return ok;
}
