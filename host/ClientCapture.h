// What a window's client area shows, read back as device-independent rows.
#pragma once

#include <windows.h>

#include <vector>

struct ClientPixels {
    BITMAPINFOHEADER info{};          // width, height (bottom-up rows), depth
    std::vector<unsigned char> rows;  // each row padded to four bytes
};

// Reads the client area at bitCount bits a pixel (24 or 32); false when the window has no
// client area or it cannot be read.
bool captureClient(HWND window, WORD bitCount, ClientPixels& out);
