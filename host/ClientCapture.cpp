/*
 * Copies a window's client area into an off-screen bitmap, then has GDI convert that bitmap to
 * rows of the requested depth. The header filled in on the way tells GDI the wanted format and
 * later describes the rows to the caller.
 */
#include "host/ClientCapture.h"

#include "platform/GdiHandles.h"

bool captureClient(HWND window, WORD bitCount, ClientPixels& out) {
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
        // The inner scope ends the selection, since GetDIBits needs a bitmap that is selected into
        // no device context.
        qel::ScopedSelect select(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, w, h, screen.get(), 0, 0, SRCCOPY);
    }
    out.info = BITMAPINFOHEADER{};
    out.info.biSize = sizeof out.info;
    out.info.biWidth = w;
    out.info.biHeight = h;
    out.info.biPlanes = 1;
    out.info.biBitCount = bitCount;
    out.info.biCompression = BI_RGB;
    // Rounds up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, so 12 bytes.
    const size_t stride = ((static_cast<size_t>(w) * bitCount + 31) / 32) * 4;
    out.rows.assign(stride * static_cast<size_t>(h), 0);
    return GetDIBits(memory.get(), bitmap.get(), 0, static_cast<UINT>(h), out.rows.data(),
                     reinterpret_cast<BITMAPINFO*>(&out.info), DIB_RGB_COLORS) != 0;
}
