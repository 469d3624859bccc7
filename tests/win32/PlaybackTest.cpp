// Whole playbacks through the exports into real windows, read back from the windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/win32/HostHarness.h"

namespace qeltest {
namespace {

constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kGreen = 0x0000FF00;
constexpr COLORREF kMagenta = 0x00FF00FF;

// One instance with a window, a text file and the settings of a test.
class Playback {
public:
    Playback(Plugin& plugin, const ScratchDir& dir, const std::string& text, int width,
             int height, COLORREF windowFill = kMagenta, int x = 0, int y = 0)
        : plugin_(plugin), window_(width, height, windowFill, x, y) {
        instance_ = plugin.create();
        plugin.setParams(instance_, width, height, 0, 0, 1, 0, 0, 0, 1000);
        plugin.setParent(instance_, window_.hwnd());
        static int serial = 0;
        const std::string name = "text" + std::to_string(++serial) + ".txt";
        path_ = dir.writeText(name, text, 1000);
        set("Text File Name", path_);
        set("BgColor", std::to_string(kRed));
        set("TextFontSize", "40");
        set("TextColor", std::to_string(kWhite));
        set("Delay", "1");
    }
    ~Playback() { plugin_.destroy(instance_); }
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    void set(const std::string& name, const std::string& value) {
        static const char* const names[28] = {
            "Display Text Flag", "Text File Name", "Transition In", "TurnLine Mode",
            "Font Name", "Underline", "Deleteline", "IsBold", "Is??", "TextFontSize",
            "TextLineSpace", "TextColor", "TextBgColor", "BgMode", "BgColor", "BgFileName",
            "DispTitleFlag", "TitleAutoCenter", "TitleStr", "TitleColor", "TitleBgColor",
            "TitleHeight", "TitleFontSize", "TitleFontName", "TitleFontIsUnderLine",
            "TitleFontlfItalic", "TitleFontlfStrikeOut", "Delay"};
        for (uint32_t i = 0; i < 28; ++i)
            if (name == names[i]) {
                ASSERT_EQ(1, plugin_.setParamValue(instance_, i, value.c_str())) << name;
                return;
            }
        FAIL() << "no parameter " << name;
    }
    QelInstance* instance() const { return instance_; }
    const TestWindow& window() const { return window_; }
    uint8_t state() const { return plugin_.getState(instance_); }
    const std::string& path() const { return path_; }

private:
    Plugin& plugin_;
    TestWindow window_;
    QelInstance* instance_ = nullptr;
    std::string path_;
};

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin.loaded()); }
    Plugin plugin;
    ScratchDir dir;
};

// Two pages of two lines each: white W's, then green G's.
const char kTwoPages[] = "_c255255255\r\nWWWW\r\nWWWW\r\n_g\r\nGGGG\r\nGGGG\r\n";

TEST_F(PlaybackTest, PagesAppearChangeAndEnd) {
    Playback p(plugin, dir, kTwoPages, 200, 80);
    ASSERT_EQ(1, plugin.run(p.instance()));
    const TestWindow& w = p.window();
    ASSERT_TRUE(pumpUntil([&] { return w.count(kWhite, 0, 0, 200, 80) > 50; }, 5000))
        << "the first page never showed";
    EXPECT_GT(w.count(kRed, 0, 0, 200, 80), 2000) << "the background does not show";
    EXPECT_EQ(0, w.count(kMagenta, 0, 0, 200, 80)) << "the frame does not cover the display";
    ASSERT_TRUE(pumpUntil([&] { return w.count(kGreen, 0, 0, 200, 80) > 50; }, 5000))
        << "the second page never showed";
    EXPECT_EQ(0, w.count(kWhite, 0, 0, 200, 80));
    ASSERT_TRUE(pumpUntil([&] { return p.state() == QEL_STATE_STOPPED; }, 6000))
        << "the playback did not end with the text";
    pumpFor(100);
    EXPECT_GT(w.count(kGreen, 0, 0, 200, 80), 50) << "the last page does not stay";
}

TEST_F(PlaybackTest, RunAfterTheEndStartsTheTextAgain) {
    Playback p(plugin, dir, kTwoPages, 200, 80);
    p.set("Delay", "0");
    ASSERT_EQ(1, plugin.run(p.instance()));
    ASSERT_TRUE(pumpUntil([&] { return p.state() == QEL_STATE_STOPPED; }, 8000));
    ASSERT_EQ(1, plugin.run(p.instance()));
    p.set("Delay", "2");
    EXPECT_TRUE(pumpUntil([&] { return p.window().count(kWhite, 0, 0, 200, 80) > 50; }, 5000))
        << "the first page did not come back";
}

TEST_F(PlaybackTest, FailedCompanionCheckDrawsNothing) {
    Playback p(plugin, dir, kTwoPages, 120, 60);
    dir.write("bad.txt", kTwoPages);
    dir.write("bad.txt.Tim", std::string("QTIM\x01\x02", 6));
    p.set("Text File Name", dir.path("bad.txt"));
    ASSERT_EQ(1, plugin.run(p.instance()));
    ASSERT_TRUE(pumpUntil([&] { return p.state() == QEL_STATE_STOPPED; }, 3000));
    pumpFor(100);
    EXPECT_EQ(120 * 60, p.window().count(kMagenta, 0, 0, 120, 60)) << "something was drawn";
}

TEST_F(PlaybackTest, RunPauseStopAndDestroyInEveryState) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "line of text\r\n";
    QelInstance* lone = plugin.create();
    EXPECT_EQ(0, plugin.run(lone)) << "a run without a parent window";
    EXPECT_EQ(0, plugin.getState(lone));
    EXPECT_EQ(1, plugin.pause(lone));
    EXPECT_EQ(0, plugin.getState(lone)) << "a pause without a playback changed the state";
    EXPECT_EQ(1, plugin.stop(lone));
    plugin.destroy(lone);

    Playback p(plugin, dir, longText, 160, 80);
    p.set("Delay", "100");
    EXPECT_EQ(1, plugin.stop(p.instance()));
    ASSERT_EQ(1, plugin.run(p.instance()));
    EXPECT_EQ(QEL_STATE_RUNNING, p.state());
    EXPECT_EQ(1, plugin.run(p.instance()));
    EXPECT_EQ(QEL_STATE_RUNNING, p.state());
    pumpFor(200);
    EXPECT_EQ(1, plugin.pause(p.instance()));
    EXPECT_EQ(QEL_STATE_PAUSED, p.state());
    EXPECT_EQ(1, plugin.pause(p.instance()));
    EXPECT_EQ(QEL_STATE_PAUSED, p.state());
    EXPECT_EQ(1, plugin.run(p.instance()));
    EXPECT_EQ(QEL_STATE_RUNNING, p.state());
    const DWORD before = GetTickCount();
    EXPECT_EQ(1, plugin.stop(p.instance()));
    EXPECT_LT(GetTickCount() - before, 1500u) << "stop waited for its whole time";
    EXPECT_EQ(QEL_STATE_STOPPED, p.state());
    EXPECT_EQ(1, plugin.stop(p.instance()));
    // Paused, then stopped; running, then destroyed (by the Playback's destructor).
    ASSERT_EQ(1, plugin.run(p.instance()));
    plugin.pause(p.instance());
    EXPECT_EQ(1, plugin.stop(p.instance()));
    EXPECT_EQ(QEL_STATE_STOPPED, p.state());
    ASSERT_EQ(1, plugin.run(p.instance()));
    pumpFor(50);
}

TEST_F(PlaybackTest, DestroyWhileRunningOrPausedEndsTheWorkerPromptly) {
    const std::string big(200000, 'x');
    for (int round = 0; round < 3; ++round) {
        auto p = std::make_unique<Playback>(plugin, dir, big, 100, 60);
        ASSERT_EQ(1, plugin.run(p->instance()));
        if (round > 0) pumpFor(100);
        if (round == 2) plugin.pause(p->instance());
        const DWORD before = GetTickCount();
        p.reset();  // destroys the instance while its worker runs or idles
        EXPECT_LT(GetTickCount() - before, 1500u) << "round " << round;
    }
}

TEST_F(PlaybackTest, SeveralInstancesPlayAtOnce) {
    // Backgrounds that neither page's text colour (white, then green) can be mistaken for.
    const COLORREF colours[] = {0x000000FF, 0x00FF0000, 0x0000FFFF, 0x00FFFF00};
    std::vector<std::unique_ptr<Playback>> all;
    for (int i = 0; i < 4; ++i) {
        all.push_back(std::make_unique<Playback>(plugin, dir, kTwoPages, 120, 80, kMagenta,
                                                 130 * i, 300));
        all.back()->set("BgColor", std::to_string(colours[i]));
        all.back()->set("Transition In", std::to_string(3 + i));
    }
    for (auto& p : all) ASSERT_EQ(1, plugin.run(p->instance()));
    for (int i = 0; i < 4; ++i) {
        const TestWindow& w = all[i]->window();
        EXPECT_TRUE(pumpUntil([&] { return w.count(colours[i], 0, 0, 120, 80) > 3000; }, 5000))
            << "instance " << i << " shows no background";
        EXPECT_TRUE(pumpUntil([&] { return w.count(kWhite, 0, 0, 120, 80) > 20; }, 5000))
            << "instance " << i << " shows no text";
    }
}

}  // namespace
}  // namespace qeltest
