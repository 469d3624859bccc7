// One instance playing a text into a window of its own, for the tests of what hosts and
// other programs do around a playback: a text of many short pages, white up to the last one,
// which is green, so that a playback cut short shows as a white window at its end.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "tests/win32/DibSurface.h"
#include "tests/win32/HostHarness.h"

namespace qeltest {

constexpr COLORREF kPlayerMagenta = 0x00FF00FF;  // the window before anything is drawn
constexpr COLORREF kPlayerWhite = 0x00FFFFFF;
constexpr COLORREF kPlayerGreen = 0x0000FF00;
constexpr int kPlayerWidth = 200;
constexpr int kPlayerHeight = 80;  // two lines of 40 pixels

// pages pages of two lines; the last one green, the others white.
inline std::string manyPages(int pages) {
    std::string text;
    for (int k = 0; k + 1 < pages; ++k) text += "_c255255255\r\nWWWW\r\nWWWW\r\n";
    return text + "_c000255000\r\nGGGG\r\nGGGG\r\n";
}

class Player {
public:
    // A new window unless one is given; Instant pages, shown for delay seconds each.
    Player(Plugin& plugin, const std::string& textPath, HWND window = nullptr)
        : plugin_(plugin) {
        if (!window) {
            own_ = std::make_unique<TestWindow>(kPlayerWidth, kPlayerHeight, kPlayerMagenta);
            window = own_->hwnd();
        }
        window_ = window;
        instance_ = plugin.create();
        plugin.setParams(instance_, kPlayerWidth, kPlayerHeight, 0, 0, 1, 0, 0, 0, 1000);
        plugin.setParent(instance_, window);
        set(QEL_PARAM_TEXT_FILE_NAME, textPath);
        set(QEL_PARAM_TRANSITION_IN, "0");
        set(QEL_PARAM_BG_COLOR, std::to_string(0x000000FF));
        set(QEL_PARAM_TEXT_FONT_SIZE, "40");
        set(QEL_PARAM_DELAY, "0");
    }
    ~Player() {
        if (instance_) plugin_.destroy(instance_);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void set(int index, const std::string& value) {
        plugin_.setParamValue(instance_, static_cast<uint32_t>(index), value.c_str());
    }
    QelInstance* instance() const { return instance_; }
    HWND window() const { return window_; }
    uint8_t run() { return plugin_.run(instance_); }
    uint8_t state() const { return plugin_.getState(instance_); }
    // Destroys the instance now (the destructor then does nothing).
    void destroy() {
        plugin_.destroy(instance_);
        instance_ = nullptr;
    }
    // Pixels of exactly this colour (0x00BBGGRR) in the window.
    // Someone else destroyed the instance.
    void forget() { instance_ = nullptr; }
    int count(COLORREF colour) const {
        const uint32_t want =
            ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
        int n = 0;
        for (uint32_t p : readWindowPixels(window_, 0, 0, kPlayerWidth, kPlayerHeight))
            n += p == want;
        return n;
    }
    bool waitStopped(DWORD timeoutMs) const {
        return pumpUntil([&] { return state() == QEL_STATE_STOPPED; }, timeoutMs);
    }
    // The playback reached its last page and ended there.
    bool endedOnTheLastPage(DWORD timeoutMs) const {
        return waitStopped(timeoutMs) && count(kPlayerGreen) > 50 && count(kPlayerWhite) == 0;
    }

private:
    Plugin& plugin_;
    std::unique_ptr<TestWindow> own_;
    HWND window_ = nullptr;
    QelInstance* instance_ = nullptr;
};

}  // namespace qeltest
