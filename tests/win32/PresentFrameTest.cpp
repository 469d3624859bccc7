// Frames presented through PresentFrame into a real window, read back from the window.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "engine/Playback.h"
#include "platform/GdiHandles.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/GdiCallTracker.h"

namespace qel {
namespace {

using testing::GdiCallTracker;

// Lets the window's thread handle what is queued, so that drawing reaches the screen.
void pump(DWORD milliseconds) {
    // Handles the queue at least once, even for 0 milliseconds, and goes on until the time is up.
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Sleeps for at most 10 ms but wakes early for a new message, so the loop neither spins
        // nor leaves messages lying.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() - start < milliseconds);
}

// A bare popup without border or caption, so client and window coordinates agree and a frame
// presented at the origin starts at the window's top left pixel.
class TestWindow {
public:
    TestWindow(int x, int y, int width, int height) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QelPresentTest";
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        // The result isn't looked at: registering the class again in the same process fails and
        // leaves the first registration in use.
        RegisterClassA(&wc);
        window_ = CreateWindowExA(0, wc.lpszClassName, "present", WS_POPUP | WS_VISIBLE, x, y,
                                  width, height, nullptr, nullptr, wc.hInstance, nullptr);
        pump(200);
    }
    ~TestWindow() {
        if (window_) DestroyWindow(window_);
        pump(20);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND get() const { return window_; }

    std::vector<Pixel> read(int width, int height) const;

private:
    HWND window_ = nullptr;
};

std::vector<Pixel> TestWindow::read(int width, int height) const {
    return qeltest::readWindowPixels(window_, 0, 0, width, height);
}

std::vector<Pixel> readScreen(int width, int height) {
    return qeltest::readWindowPixels(nullptr, 0, 0, width, height);
}

// A frame whose pixel tells its display row and column.
Pixel pattern(int32_t column, int32_t row) {
    // Red holds the row and green the column, so a misplaced pixel tells where it came from:
    // column 2, row 3 gives 0x0F0640. For 48 x 40 the largest values are 195 and 141, so neither
    // spills into the next channel.
    return (static_cast<Pixel>(row * 5) << 16) | (static_cast<Pixel>(column * 3) << 8) | 0x40;
}

TEST(PresentFrame, WindowShowsTheFrameTopRowLast) {
    const int32_t w = 48, h = 40;
    TestWindow window(100, 100, w + 10, h + 10);  // away from the screen corner
    ASSERT_NE(nullptr, window.get());

    Settings settings;
    Layers layers;
    Playback plugin(settings, layers);
    plugin.SetGeometry(w, h);
    ASSERT_TRUE(plugin.AllocateLayers());
    plugin.parentWindow = window.get();
    // The output layer is bottom-up: its row 0 is the display's bottom row.
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) layers.output()[(h - 1 - r) * w + c] = pattern(c, r);

    // Created just before the present, so that only GDI objects taken by PresentFrame count; none
    // may be left over.
    GdiCallTracker tracker;
    plugin.PresentFrame();
    EXPECT_EQ(0u, tracker.liveTotal());
    EXPECT_EQ(static_cast<uint32_t>(w * h * 4), layers.header().biSizeImage);
    pump(100);

    // Read 10 pixels wider and higher than the frame, so a row in shown is 58 pixels long, not 48.
    const std::vector<Pixel> shown = window.read(w + 10, h + 10);
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c)
            ASSERT_EQ(pattern(c, r), shown[r * (w + 10) + c]) << c << "," << r;
    // Beside the frame the window keeps its own white background.
    EXPECT_EQ(0x00FFFFFFu, shown[5 * (w + 10) + w + 2]);
    // Column 3 of row 42, just below the frame; the check before it looks at column 50 of row 5,
    // to its right.
    EXPECT_EQ(0x00FFFFFFu, shown[(h + 2) * (w + 10) + 3]);
}

TEST(PresentFrame, WithoutAWindowTheScreenStaysUntouched) {
    const int32_t w = 32, h = 32;
    pump(50);
    // In Win32 a null window stands for the whole screen when a device context is asked for, so a
    // present without the null check would land in this corner. The comparison needs nothing else
    // to draw there meanwhile.
    const std::vector<Pixel> before = readScreen(w, h);

    Settings settings;
    Layers layers;
    Playback plugin(settings, layers);
    plugin.SetGeometry(w, h);
    ASSERT_TRUE(plugin.AllocateLayers());
    for (int32_t i = 0; i < w * h; ++i) layers.output()[i] = 0x00FF00FF;
    plugin.parentWindow = nullptr;
    plugin.PresentFrame();
    pump(100);
    EXPECT_EQ(before, readScreen(w, h));
}

}  // namespace
}  // namespace qel
