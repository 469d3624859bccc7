// Whole playbacks through the exports into real windows, read back from the windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/win32/HostHarness.h"

namespace qeltest {
namespace {

// COLORREF keeps red in its lowest byte, so 0x000000FF is red. The tests hand the same number to
// the plugin as decimal text: kRed goes in as "255".
constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kGreen = 0x0000FF00;
constexpr COLORREF kMagenta = 0x00FF00FF;

// One instance with a window, a text file and the settings of a test.
class Playback {
public:
    // The window exists before the instance, because member initialisers run before the body, so
    // setParent gets a real handle. The body then gives each instance the same red background,
    // white text, font size 40 and delay 1; a test overrides these with set() before it calls run.
    Playback(Plugin& plugin, const ScratchDir& dir, const std::string& text, int width, int height,
             COLORREF windowFill = kMagenta, int x = 0, int y = 0)
        : plugin_(plugin), window_(width, height, windowFill, x, y) {
        instance_ = plugin.create();
        plugin.setParams(instance_, width, height, 0, 0, 1, 0, 0, 0, 1000);
        plugin.setParent(instance_, window_.hwnd());
        // Counts over the whole process, not per directory, so playbacks that share one ScratchDir
        // get text1.txt, text2.txt and so on and don't overwrite each other's text.
        static int serial = 0;
        const std::string name = "text" + std::to_string(++serial) + ".txt";
        path_ = dir.writeText(name, text, 1000);
        set("Text File Name", path_);
        set("BgColor", std::to_string(kRed));
        set("TextFontSize", "40");
        set("TextColor", std::to_string(kWhite));
        set("Delay", "1");
    }
    // The body runs before the members are destroyed, so the instance is gone before its parent
    // window is.
    ~Playback() { plugin_.destroy(instance_); }
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // Turns a parameter name into its number, which is its position in this table: "Text File
    // Name" is 1, "BgColor" 14, "Delay" 27. The order must therefore match the plugin's numbering.
    // A failed ASSERT or FAIL in here marks the test as failed but returns only from set(), so the
    // calling test goes on.
    void set(const std::string& name, const std::string& value) {
        static const char* const names[28] = {"Display Text Flag",
                                              "Text File Name",
                                              "Transition In",
                                              "TurnLine Mode",
                                              "Font Name",
                                              "Underline",
                                              "Deleteline",
                                              "IsBold",
                                              "Is??",
                                              "TextFontSize",
                                              "TextLineSpace",
                                              "TextColor",
                                              "TextBgColor",
                                              "BgMode",
                                              "BgColor",
                                              "BgFileName",
                                              "DispTitleFlag",
                                              "TitleAutoCenter",
                                              "TitleStr",
                                              "TitleColor",
                                              "TitleBgColor",
                                              "TitleHeight",
                                              "TitleFontSize",
                                              "TitleFontName",
                                              "TitleFontIsUnderLine",
                                              "TitleFontlfItalic",
                                              "TitleFontlfStrikeOut",
                                              "Delay"};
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
    // A fatal failure in SetUp keeps the test body from running, so the tests can call the exports
    // without checking the load themselves.
    void SetUp() override { ASSERT_TRUE(plugin.loaded()); }
    Plugin plugin;
    ScratchDir dir;
};

// Two pages of two lines each: white W's, then green G's.
const char kTwoPages[] = "_c255255255\r\nWWWW\r\nWWWW\r\n_g\r\nGGGG\r\nGGGG\r\n";

// With font size 40 a display of height 80 holds two lines, so the four lines of text make two
// pages, told apart by colour alone.
TEST_F(PlaybackTest, PagesAppearChangeAndEnd) {
    Playback p(plugin, dir, kTwoPages, 200, 80);
    ASSERT_EQ(1, plugin.run(p.instance()));
    const TestWindow& w = p.window();
    // pumpUntil keeps handling this thread's messages while it polls. The limit of 50 pixels asks
    // for real glyphs without depending on their exact shape.
    ASSERT_TRUE(pumpUntil([&] { return w.count(kWhite, 0, 0, 200, 80) > 50; }, 5000))
        << "the first page never showed";
    EXPECT_GT(w.count(kRed, 0, 0, 200, 80), 2000) << "the background does not show";
    EXPECT_EQ(0, w.count(kMagenta, 0, 0, 200, 80)) << "the frame does not cover the display";
    ASSERT_TRUE(pumpUntil([&] { return w.count(kGreen, 0, 0, 200, 80) > 50; }, 5000))
        << "the second page never showed";
    // Counted as soon as enough green is seen: the second page has to replace the first one
    // completely, not be drawn over it.
    EXPECT_EQ(0, w.count(kWhite, 0, 0, 200, 80));
    ASSERT_TRUE(pumpUntil([&] { return p.state() == QEL_STATE_STOPPED; }, 6000))
        << "the playback did not end with the text";
    // Gives anything drawn late, after the state has changed, time to reach the window before the
    // last page is counted.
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
    // White belongs to the first page only, and a finished run leaves the green last page
    // standing. White seen now means that the text began again from its start.
    EXPECT_TRUE(pumpUntil([&] { return p.window().count(kWhite, 0, 0, 200, 80) > 50; }, 5000))
        << "the first page did not come back";
}

TEST_F(PlaybackTest, FailedCompanionCheckDrawsNothing) {
    Playback p(plugin, dir, kTwoPages, 120, 60);
    dir.write("bad.txt", kTwoPages);
    // The companion's name is the text's full name with ".Tim" added. The explicit length 6 takes
    // the four letters and two bytes, without the literal's closing zero.
    dir.write("bad.txt.Tim", std::string("QTIM\x01\x02", 6));
    p.set("Text File Name", dir.path("bad.txt"));
    // The run itself is still accepted. The refusal shows only afterwards, as a stopped state over
    // a window whose 120 * 60 = 7200 pixels all keep their first colour.
    ASSERT_EQ(1, plugin.run(p.instance()));
    ASSERT_TRUE(pumpUntil([&] { return p.state() == QEL_STATE_STOPPED; }, 3000));
    pumpFor(100);
    EXPECT_EQ(120 * 60, p.window().count(kMagenta, 0, 0, 120, 60)) << "something was drawn";
}

// Walks one instance through the state changes in order, so each step relies on the state left by
// the one before. The lone instance comes first, because it has no parent window and its run must
// be refused.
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
    // Holds each page far longer than the test lasts, so the playback can't reach its own end and
    // every stop seen below comes from a call.
    p.set("Delay", "100");
    EXPECT_EQ(1, plugin.stop(p.instance()));
    ASSERT_EQ(1, plugin.run(p.instance()));
    // Read with no pumping in between: run must have set the state by the time it returns. The
    // second run below must succeed too and leave the state as it is.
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
    // The difference of two unsigned tick counts stays right even when the counter wraps between
    // them.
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

// Round 0 destroys the instance straight after run, round 1 after 100 ms of playing, and round 2
// after the same time but paused.
TEST_F(PlaybackTest, DestroyWhileRunningOrPausedEndsTheWorkerPromptly) {
    const std::string big(200000, 'x');
    for (int round = 0; round < 3; ++round) {
        // Held by pointer so that reset() runs the destructor at a chosen moment. The measured
        // time covers destroying both the instance and its window.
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
        // The windows are 120 wide and start at x = 0, 130, 260 and 390, which leaves a gap of 10
        // pixels, so none covers another when it is read back.
        all.push_back(
            std::make_unique<Playback>(plugin, dir, kTwoPages, 120, 80, kMagenta, 130 * i, 300));
        all.back()->set("BgColor", std::to_string(colours[i]));
        // Gives the instances the values 3, 4, 5 and 6, so each one plays a different transition
        // beside the others.
        all.back()->set("Transition In", std::to_string(3 + i));
    }
    // Every instance is started before the first one is checked; starting and checking in one loop
    // would not show that they play side by side.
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

namespace qeltest {
namespace {

// A BMP of the given depth with these pixels (0x00RRGGBB, top row first). 8- and 4-bit
// files get a colour table holding exactly the colours used.
std::string bmpFile(int depth, int width, int height, const std::vector<uint32_t>& pixels) {
    // Colours in order of first appearance; a pixel's index is its colour's position here. The
    // picture must not hold more colours than its depth can index: 16 for 4-bit files, 256 for
    // 8-bit ones.
    std::vector<uint32_t> table;
    auto indexOf = [&](uint32_t p) {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i] == p) return static_cast<int>(i);
        table.push_back(p);
        return static_cast<int>(table.size() - 1);
    };
    // Fills the table before any row is written, so the calls further down only look colours up.
    for (uint32_t p : pixels) indexOf(p);
    const int tableEntries = depth == 8 ? 256 : depth == 4 ? 16 : 0;
    // Rows are padded to a multiple of four bytes. For width 3, 24-bit gives (72 + 31) / 32 * 4 =
    // 12 bytes, of which 9 hold pixels, and 4-bit gives 4 bytes.
    const int stride = ((width * depth + 31) / 32) * 4;
    std::string rows;
    for (int stored = 0; stored < height; ++stored) {
        std::string row(static_cast<size_t>(stride), '\0');
        const int y = height - 1 - stored;  // bottom row first
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
            const uint8_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
            switch (depth) {
                case 32:
                    // Channels are stored blue, green, red. The fourth byte of a 32-bit pixel
                    // keeps the zero from the row's initial fill.
                    row[4 * x] = b;
                    row[4 * x + 1] = g;
                    row[4 * x + 2] = r;
                    break;
                case 24:
                    row[3 * x] = b;
                    row[3 * x + 1] = g;
                    row[3 * x + 2] = r;
                    break;
                case 16: {
                    // Five bits per channel with red on top, low byte first: 0xF80000 becomes
                    // 0x7C00 and is stored as 00 7C. The low three bits of each channel are lost,
                    // so exact results need them to be zero.
                    const uint16_t w =
                        static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
                    row[2 * x] = static_cast<char>(w & 0xFF);
                    row[2 * x + 1] = static_cast<char>(w >> 8);
                    break;
                }
                case 8:
                    row[x] = static_cast<char>(indexOf(p));
                    break;
                case 4:
                    // Two pixels share a byte, the left one in the high half. Indices 0, 1, 2
                    // become the bytes 0x01 and 0x20.
                    row[x / 2] = static_cast<char>(row[x / 2] | (indexOf(p) << (x % 2 ? 0 : 4)));
                    break;
            }
        }
        rows += row;
    }
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The pixels follow a 14-byte file header, a 40-byte info header and four bytes per table
    // entry: offset 1078 for 8-bit files, 118 for 4-bit ones, 54 for the rest.
    const uint32_t offBits = 14 + 40 + 4u * tableEntries;
    std::string file =
        "BM" + u32(offBits + static_cast<uint32_t>(rows.size())) + u32(0) + u32(offBits);
    file += u32(40) + u32(width) + u32(height) + u16(1) + u16(static_cast<uint16_t>(depth)) +
            u32(0) + u32(static_cast<uint32_t>(rows.size())) + u32(2835) + u32(2835) + u32(0) +
            u32(0);
    // The header gives zero as the number of colours used, which means a full table, so unused
    // entries are written as black. Leaving them out would shift the pixels away from offBits.
    for (int i = 0; i < tableEntries; ++i) {
        const uint32_t c = i < static_cast<int>(table.size()) ? table[i] : 0;
        file += std::string{char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), '\0'};
    }
    return file + rows;
}

TEST_F(PlaybackTest, PictureBackgroundOfEveryDepthShowsUprightAndUnscaled) {
    // Channels that 16-bit files hold exactly.
    const std::vector<uint32_t> picture = {0xF80000, 0x00F800, 0x0000F8,
                                           0xF8F800, 0x00F8F8, 0xF800F8};
    for (int depth : {32, 24, 16, 8, 4}) {
        const std::string name = "picture" + std::to_string(depth) + ".bmp";
        dir.write(name, bmpFile(depth, 3, 2, picture));
        Playback p(plugin, dir, "", 40, 30);
        p.set("BgMode", "1");
        p.set("BgFileName", dir.path(name));
        ASSERT_EQ(1, plugin.run(p.instance()));
        ASSERT_TRUE(pumpUntil([&] { return p.state() == QEL_STATE_STOPPED; }, 3000));
        pumpFor(50);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const uint32_t want = picture[y * 3 + x];
                // Swaps red and blue, from 0x00RRGGBB to COLORREF's 0x00BBGGRR: 0xF80000 becomes
                // 0x000000F8. All six pixels differ, so a flipped or mirrored picture fails.
                const COLORREF c = ((want >> 16) & 0xFF) | (want & 0xFF00) | ((want & 0xFF) << 16);
                EXPECT_EQ(c, p.window().pixel(x, y)) << depth << "-bit, pixel " << x << "," << y;
            }
        // The first pixel past the 3 x 2 picture on each side. A stretched or tiled picture would
        // colour it, and the BgColor set by the constructor would make it red.
        EXPECT_EQ(0u, p.window().pixel(3, 0)) << depth << "-bit: right of the picture is black";
        EXPECT_EQ(0u, p.window().pixel(0, 2)) << depth << "-bit: below the picture is black";
    }
}

TEST_F(PlaybackTest, RefusedPictureGivesABlackBackground) {
    // The second case keeps a valid "BM" start but ends at byte 40, inside the info header, so it
    // fails at a later point than plain text does.
    const std::string cases[] = {
        "not a picture at all",
        bmpFile(24, 3, 2, std::vector<uint32_t>(6, 0xF80000)).substr(0, 40)};
    int n = 0;
    for (const std::string& bytes : cases) {
        const std::string name = "refused" + std::to_string(++n) + ".bmp";
        dir.write(name, bytes);
        Playback p(plugin, dir, "", 40, 30);
        p.set("BgMode", "1");
        p.set("BgFileName", dir.path(name));
        ASSERT_EQ(1, plugin.run(p.instance()));
        ASSERT_TRUE(pumpUntil([&] { return p.state() == QEL_STATE_STOPPED; }, 3000));
        pumpFor(50);
        // All 1200 pixels must be black: neither the red BgColor nor the window's own magenta may
        // show.
        EXPECT_EQ(40 * 30, p.window().count(0, 0, 0, 40, 30)) << "case " << n;
    }
}

}  // namespace
}  // namespace qeltest
