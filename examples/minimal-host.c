/*
 * minimal-host.c - the smallest host of QelText.dll, to copy from: create an instance, set
 * a few parameters, give it a window, run it, pump messages, stop it and destroy it.
 *
 *   minimal-host TEXTFILE
 *
 * The text file plays only beside its ".Tim" companion (qel-maketim TEXTFILE 1000 makes
 * it). Close the window to end. Build it with samples/minimal-host/CMakeLists.txt.
 *
 * It links against the import library; printVersion shows how a host that loads the DLL
 * itself reaches an export through the function-pointer types of qeltext.h.
 */
#include <stdio.h>
#include <windows.h>

#include "qeltext.h"

enum { WIDTH = 480, HEIGHT = 160 };

static QelInstance* plugin;

static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            /* The playback draws into this window: stop it before the window goes away. */
            QEL_Stop(plugin);
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static HWND openWindow(void) {
    WNDCLASSA wc = {0};
    RECT r = {0, 0, WIDTH, HEIGHT};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszClassName = "QelMinimalHost";
    if (!RegisterClassA(&wc)) return NULL;
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
    return CreateWindowA(wc.lpszClassName, "QelText minimal host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                         CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left, r.bottom - r.top, NULL,
                         NULL, wc.hInstance, NULL);
}

/* Looks QEL_GetVersion up by name, as a host that calls LoadLibrary and GetProcAddress does
 * for every export, and prints the version: 264 is "1.08". */
static int printVersion(void) {
    HMODULE dll = GetModuleHandleA("QelText.dll"); /* loaded already through the import */
    QEL_GetVersion_fn getVersion;
    unsigned version;
    if (!dll) return 0;
    getVersion = (QEL_GetVersion_fn)(void (*)(void))GetProcAddress(dll, "QEL_GetVersion");
    if (!getVersion) return 0;
    version = getVersion();
    printf("minimal-host: QelText %u.%02u\n", version >> 8, version & 0xFFu);
    fflush(stdout);
    return 1;
}

int main(int argc, char** argv) {
    HWND window;
    MSG msg;
    if (argc != 2) {
        fprintf(stderr, "usage: minimal-host TEXTFILE\n");
        return 2;
    }
    if (!printVersion()) {
        fprintf(stderr, "minimal-host: QelText.dll has no QEL_GetVersion\n");
        return 1;
    }
    plugin = QEL_Create();
    if (!plugin) return 1;
    /* Display size, 20 ms between transition steps, companion check over 1000 bytes. */
    QEL_SetParams(plugin, WIDTH, HEIGHT, 0, 0, 20, 0, 0, 0, 1000);
    /* Every setting is a text; colours are 0x00BBGGRR in decimal. */
    if (!QEL_SetParamValue(plugin, QEL_PARAM_TEXT_FILE_NAME, argv[1])) {
        fprintf(stderr, "minimal-host: the text file's path is longer than 259 characters\n");
        QEL_Destroy(plugin);
        return 2;
    }
    QEL_SetParamValue(plugin, QEL_PARAM_TEXT_FONT_SIZE, "24");
    QEL_SetParamValue(plugin, QEL_PARAM_TURNLINE_MODE, "1");     /* wrap long lines */
    QEL_SetParamValue(plugin, QEL_PARAM_TEXT_COLOR, "16777215"); /* white */
    QEL_SetParamValue(plugin, QEL_PARAM_BG_COLOR, "8388608");    /* dark blue */
    QEL_SetParamValue(plugin, QEL_PARAM_TRANSITION_IN, "1");
    QEL_SetParamValue(plugin, QEL_PARAM_DELAY, "4"); /* seconds per page */

    window = openWindow();
    if (!window) {
        QEL_Destroy(plugin);
        return 1;
    }
    QEL_SetParent(plugin, window);
    if (!QEL_Run(plugin)) {
        fprintf(stderr, "minimal-host: the playback did not start\n");
        DestroyWindow(window);
        QEL_Destroy(plugin);
        return 1;
    }
    /* The playback draws from a thread of its own; this thread only pumps messages. When
     * the text is over, the last page stays until the window is closed. */
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    QEL_Destroy(plugin);
    return 0;
}
