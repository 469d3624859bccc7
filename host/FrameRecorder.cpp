#include "host/FrameRecorder.h"

#include <cstdio>
#include <vector>

#include "platform/GdiHandles.h"

FrameRecorder::FrameRecorder(std::string folder, unsigned maxFrames)
    : folder_(std::move(folder)), maxFrames_(maxFrames) {
    CreateDirectoryA(folder_.c_str(), nullptr);
}

bool FrameRecorder::capture(HWND window) {
    if (full()) return false;
    RECT client;
    if (!GetClientRect(window, &client)) return false;
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    if (w <= 0 || h <= 0) return false;

    qel::ScopedWindowDC screen(window);
    qel::ScopedDC memory(CreateCompatibleDC(screen.get()));
    qel::ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), w, h));
    if (!screen || !memory || !bitmap) return false;
    {
        qel::ScopedSelect select(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, w, h, screen.get(), 0, 0, SRCCOPY);
    }
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = w;
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * h);
    if (!GetDIBits(memory.get(), bitmap.get(), 0, h, rows.data(),
                   reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS))
        return false;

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
    ok = std::fclose(out) == 0 && ok;
    if (ok) ++frames_;
    return ok;
}
