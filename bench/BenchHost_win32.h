// What the Windows benchmarks need of a host: a window of their own on the screen and a text
// file to play, removed again afterwards.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace qel::bench {

// A visible popup window at the screen's top left corner, black until drawn into.
class BenchWindow {
public:
    BenchWindow(int w, int h) {
        WNDCLASSA c{};
        c.lpfnWndProc = DefWindowProcA;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = "QelBench";
        c.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        RegisterClassA(&c);  // fails harmlessly once the class exists
        hwnd = CreateWindowExA(0, "QelBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, w, h,
                               nullptr, nullptr, c.hInstance, nullptr);
    }
    ~BenchWindow() {
        if (hwnd) DestroyWindow(hwnd);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Waits up to waitMs for a message, then handles all that are there.
    static void pumpOnce(DWORD waitMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, waitMs, QS_ALLINPUT);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }
    // Pumps messages, waking at least every 10 ms, for the given time.
    void pump(double milliseconds) const {
        const double start = GetTickCount();
        while (GetTickCount() - start < milliseconds) pumpOnce(10);
    }

    HWND hwnd = nullptr;
};

// A file in the temporary folder holding text, deleted with the object.
class BenchTextFile {
public:
    BenchTextFile(const std::string& name, const std::string& text) {
        char dir[MAX_PATH] = {};
        GetTempPathA(sizeof dir, dir);
        path = std::string(dir) + name;
        if (FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
    ~BenchTextFile() { DeleteFileA(path.c_str()); }
    BenchTextFile(const BenchTextFile&) = delete;
    BenchTextFile& operator=(const BenchTextFile&) = delete;

    std::string path;
};

}  // namespace qel::bench
