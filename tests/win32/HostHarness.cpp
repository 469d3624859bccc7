/*
 * Creates real windows and scratch files for the playback tests and keeps the test thread's
 * messages moving while it waits. The waits all go through pumpUntil, which dispatches messages on
 * the calling thread, so windows made there can paint and answer while a test waits for a
 * condition. Pixel probes read back what a window shows, and the scratch folder pairs each text
 * with the companion holding its check value.
 */
#include "tests/win32/HostHarness.h"

#include <cstdio>
#include <vector>

#include "engine/TextFileCheck.h"
#include "tests/win32/DibSurface.h"

namespace qeltest {

namespace {
LRESULT CALLBACK testWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProcA(w, msg, wp, lp);
}
}  // namespace

TestWindow::TestWindow(int width, int height, COLORREF fill, int x, int y)
    : brush_(CreateSolidBrush(fill)) {
    // The fill brush belongs to the window class, so each window registers a class of its own;
    // under a shared name the second window would get the first one's colour.
    static int serial = 0;
    char cls[64];
    std::snprintf(cls, sizeof cls, "QelTestWindow%d", ++serial);
    WNDCLASSA wc{};
    wc.lpfnWndProc = testWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = brush_;
    wc.lpszClassName = cls;
    RegisterClassA(&wc);
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, WS_POPUP, FALSE);
    window_ = CreateWindowA(cls, "qel test", WS_POPUP | WS_VISIBLE, x, y, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
    UpdateWindow(window_);
    pumpFor(50);
}

TestWindow::~TestWindow() {
    // The window goes before the brush that its class uses to erase the background.
    if (window_) DestroyWindow(window_);
    if (brush_) DeleteObject(brush_);
}

COLORREF TestWindow::pixel(int x, int y) const {
    HDC dc = GetDC(window_);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window_, dc);
    return c;
}

int TestWindow::count(COLORREF colour, int left, int top, int right, int bottom) const {
    // COLORREF keeps red in the low byte while the pixels read back have it in the third, so red
    // and blue change places: 0x000000FF becomes 0x00FF0000. The right and bottom edges are not
    // counted.
    const uint32_t want = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    int n = 0;
    for (uint32_t p : readWindowPixels(window_, left, top, right - left, bottom - top))
        n += p == want;
    return n;
}

bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Tested after the queue is drained and before the timeout, so done() runs at least once
        // even with a timeout of 0.
        if (done()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void pumpFor(DWORD ms) {
    pumpUntil([] { return false; }, ms);
}

ScratchDir::ScratchDir() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    static int serial = 0;
    char name[MAX_PATH + 64];
    std::snprintf(name, sizeof name, "%sqeltest-%lu-%d", temp, GetCurrentProcessId(), ++serial);
    CreateDirectoryA(name, nullptr);
    root_ = name;
}

ScratchDir::~ScratchDir() {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((root_ + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // Subfolders are skipped, and one left behind makes the final RemoveDirectoryA fail; a
            // test that creates one has to remove it.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA(path(found.cFileName).c_str());
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    RemoveDirectoryA(root_.c_str());
}

std::string ScratchDir::write(const std::string& name, const std::string& bytes) const {
    const std::string full = path(name);
    FILE* f = std::fopen(full.c_str(), "wb");
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return full;
}

std::string ScratchDir::writeText(const std::string& name, const std::string& bytes,
                                  int checkLength) const {
    // A negative length checks no bytes and one beyond the text is cut to it: 1000 for a 30-byte
    // text becomes 30.
    size_t n = checkLength < 0 ? 0 : static_cast<size_t>(checkLength);
    if (n > bytes.size()) n = bytes.size();
    const uint16_t crc = qel::BlockCheck(reinterpret_cast<const uint8_t*>(bytes.data()),
                                         static_cast<int16_t>(n), 1);
    std::string tim = "QTIM";
    // The check value follows the four letters high byte first, so 0x1234 is stored as 0x12, 0x34.
    tim += static_cast<char>(crc >> 8);
    tim += static_cast<char>(crc & 0xFF);
    write(name + ".Tim", tim);
    return write(name, bytes);
}

}  // namespace qeltest
