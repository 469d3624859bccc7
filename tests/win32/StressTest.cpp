// The host doing everything at once: many instances, random run/pause/stop, settings and
// files changing under a playback, destruction at any moment. Nothing may crash or hang.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/win32/DialogHarness.h"
#include "tests/win32/HostHarness.h"

namespace qeltest {
namespace {

// Drives the plugin through its exported calls as a host would, and checks the state it reports,
// what it paints and how long it takes to end. Each test writes its texts into a scratch folder,
// opens a window and sets up instances for it, then runs, pauses, stops or reconfigures them while
// messages are pumped. The fixture destroys no instance itself: a test does so before its windows
// close. The last test spreads the calls over three threads and leaves the pumping to the host's,
// which created the windows.
class StressTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin.loaded()); }

    // The instance comes back configured but not started, so a test can add settings before run.
    // The caller has to destroy it.
    QelInstance* make(HWND window, int w, int h, const std::string& text) {
        QelInstance* p = plugin.create();
        plugin.setParams(p, w, h, 0, 0, 1, 0, 0, 0, 1000);
        plugin.setParent(p, window);
        plugin.setParamValue(p, 1, text.c_str());
        return p;
    }

    Plugin plugin;
    ScratchDir dir;
};

// Numbering starts at 0: lines(3, "changed") gives "changed 0" to "changed 2", each ended by CR
// LF.
std::string lines(int count, const char* word) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::string(word) + " " + std::to_string(i) + "\r\n";
    return s;
}

TEST_F(StressTest, SixteenInstancesWithDifferentEffectsAndSizes) {
    const std::string text = dir.writeText("many.txt", "_s12\r\n" + lines(200, "sixteen"), 1000);
    std::vector<std::unique_ptr<TestWindow>> windows;
    std::vector<QelInstance*> all;
    // The values 1, 2, 7 and 8 come twice so that they also run at another size: 1 plays at 50x37
    // as instance 1 and at 160x114 as instance 12.
    const int effects[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, -1, 1, 2, 7, 8};
    for (int i = 0; i < 16; ++i) {
        // Sizes go from 40x30 to 190x135, which fits the 220x170 grid step below, so neighbours do
        // not cover each other.
        const int w = 40 + 10 * i, h = 30 + 7 * i;
        windows.push_back(std::make_unique<TestWindow>(w, h, 0x00FF00FF, (i % 4) * 220,
                                                       (i / 4) * 170));
        QelInstance* p = make(windows.back()->hwnd(), w, h, text);
        plugin.setParamValue(p, 2, std::to_string(effects[i]).c_str());
        plugin.setParamValue(p, 3, std::to_string(i % 3).c_str());
        // Greys from 0x010101 to 0x101010, none of which can be mistaken for the magenta counted
        // below.
        plugin.setParamValue(p, 14, std::to_string(0x010101 * (i + 1)).c_str());
        plugin.setParamValue(p, 27, "0");
        plugin.setParamValue(p, 16, (i % 2) ? "1" : "0");
        plugin.setParamValue(p, 21, "10");
        ASSERT_EQ(1, plugin.run(p));
        all.push_back(p);
    }
    pumpFor(3000);
    for (int i = 0; i < 16; ++i) {
        const uint8_t s = plugin.getState(all[i]);
        // Nothing here asks for a pause, so 1 is not accepted.
        EXPECT_TRUE(s == 0 || s == 2) << "instance " << i << " state " << int(s);
        const int w = 40 + 10 * i, h = 30 + 7 * i;
        // Magenta is the colour the window was made with; a single pixel left means part of the
        // area was never painted. This holds for instances that have already ended too.
        EXPECT_EQ(0, windows[i]->count(0x00FF00FF, 0, 0, w, h))
            << "instance " << i << " never covered its window";
    }
    // The limit is for all sixteen together, destroyed without a stop first. The unsigned
    // subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32.
    const DWORD before = GetTickCount();
    for (QelInstance* p : all) plugin.destroy(p);
    EXPECT_LT(GetTickCount() - before, 5000u);
}

TEST_F(StressTest, HundredsOfRunPauseStopCyclesAtRandomMoments) {
    const std::string text = dir.writeText("cycles.txt", lines(500, "cycle"), 1000);
    TestWindow window(120, 90, 0x00FF00FF);
    QelInstance* p = make(window.hwnd(), 120, 90, text);
    plugin.setParamValue(p, 27, "0");
    // A fixed seed repeats the same operations on each run; only their timing against the playback
    // varies.
    std::mt19937 random(12345);
    for (int i = 0; i < 400; ++i) {
        const int op = static_cast<int>(random() % 6);
        if (op == 0 || op == 1) {
            plugin.setParamValue(p, 2, std::to_string(random() % 10).c_str());
            plugin.run(p);
            // Run has to report running straight away, whether the instance was stopped, paused or
            // already playing.
            EXPECT_EQ(QEL_STATE_RUNNING, plugin.getState(p)) << "step " << i;
        } else if (op == 2) {
            // The state is read first because 0 after a pause is accepted only if it was 0 before.
            const uint8_t before = plugin.getState(p);
            plugin.pause(p);
            const uint8_t after = plugin.getState(p);
            EXPECT_TRUE(after == QEL_STATE_PAUSED || (before == 0 && after == 0) ||
                        after == QEL_STATE_STOPPED)
                << "step " << i;
        } else if (op == 3) {
            plugin.stop(p);
            EXPECT_EQ(QEL_STATE_STOPPED, plugin.getState(p)) << "step " << i;
        } else {
            // This is the only branch that pumps, so several calls in a row can reach the plugin
            // with no message handled in between.
            pumpFor(random() % 15);
        }
        ASSERT_LE(plugin.getState(p), 2) << "step " << i;
    }
    plugin.destroy(p);
}

TEST_F(StressTest, HostChangesTextSettingsWhilePagesAreLaidOut) {
    const std::string a = dir.writeText("a.txt", lines(3000, "alpha"), 1000);
    const std::string b = dir.writeText("b.txt", lines(3000, "beta"), 1000);
    TestWindow window(160, 120, 0x00FF00FF);
    QelInstance* p = make(window.hwnd(), 160, 120, a);
    plugin.setParamValue(p, 27, "0");
    plugin.setParamValue(p, 16, "1");
    plugin.setParamValue(p, 3, "1");
    ASSERT_EQ(1, plugin.run(p));
    // A face that is not installed is no error: GDI substitutes another, so the test does not
    // depend on the machine's fonts.
    const char* faces[] = {"Arial", "Courier New", "Times New Roman", "Liberation Sans"};
    std::mt19937 random(7);
    const DWORD start = GetTickCount();
    int changes = 0;
    while (GetTickCount() - start < 2500) {
        plugin.setParamValue(p, 4, faces[random() % 4]);
        plugin.setParamValue(p, 23, faces[random() % 4]);
        plugin.setParamValue(p, 18, std::string(random() % 128, 'T').c_str());
        plugin.setParamValue(p, 1, (random() % 2) ? a.c_str() : b.c_str());
        plugin.setParamValue(p, 9, std::to_string(6 + random() % 60).c_str());
        plugin.setParamValue(p, 7, std::to_string(random() % 10).c_str());
        ++changes;
        pumpFor(1);
    }
    // More than 100 rounds in 2500 ms allows about 25 ms for each, so setting calls that wait for
    // long layouts would fail here.
    EXPECT_GT(changes, 100);
    EXPECT_EQ(QEL_STATE_RUNNING, plugin.getState(p));
    EXPECT_EQ(1, plugin.stop(p));
    plugin.destroy(p);
}

TEST_F(StressTest, TextFileGrowsShrinksAndDisappearsDuringPlayback) {
    const std::string path = dir.writeText("moving.txt", lines(40, "moving"), 1000);
    TestWindow window(120, 80, 0x00FF00FF);
    QelInstance* p = make(window.hwnd(), 120, 80, path);
    plugin.setParamValue(p, 27, "0");
    ASSERT_EQ(1, plugin.run(p));
    // Even rounds write 3 lines and odd ones 400, under the name the instance already plays. Round
    // 19 is the last, so the file is long when it is deleted.
    for (int round = 0; round < 20; ++round) {
        dir.write("moving.txt", lines(round % 2 ? 400 : 3, "changed"));
        pumpFor(30);
    }
    DeleteFileA(path.c_str());
    // The test never calls stop here; the playback has to notice the missing file and end by
    // itself.
    EXPECT_TRUE(pumpUntil([&] { return plugin.getState(p) == QEL_STATE_STOPPED; }, 5000))
        << "a text file that disappeared did not end the playback";
    plugin.destroy(p);
}

TEST_F(StressTest, DestroyRightAfterRunWhileTheCheckRuns) {
    const std::string path = dir.writeText("quick.txt", lines(100, "quick"), 1000);
    TestWindow window(80, 60, 0x00FF00FF);
    for (int i = 0; i < 50; ++i) {
        QelInstance* p = make(window.hwnd(), 80, 60, path);
        plugin.run(p);
        plugin.destroy(p);
    }
    // After fifty abrupt ends, a new instance must still start on the same window.
    QelInstance* p = make(window.hwnd(), 80, 60, path);
    EXPECT_EQ(1, plugin.run(p));
    plugin.destroy(p);
}

// A value for any of the 28 settings: numbers in and out of their useful range, texts of
// any length, and file names that exist or not.
std::string anySetting(std::mt19937& random, int index, const std::vector<std::string>& files) {
    switch (index) {
        case QEL_PARAM_TEXT_FILE_NAME:
        case QEL_PARAM_BG_FILE_NAME:
            // The list must not be empty, as the remainder by its size would be undefined.
            return files[random() % files.size()];
        case QEL_PARAM_FONT_NAME:
        case QEL_PARAM_TITLE_FONT_NAME: {
            const char* faces[] = {"Arial", "Courier New", "", "No Such Face"};
            return faces[random() % 4];
        }
        case QEL_PARAM_TITLE_STR:
            return std::string(random() % 140, static_cast<char>('A' + random() % 26));
        case QEL_PARAM_TRANSITION_IN:
            // The cast comes before the subtraction so that 0 becomes -1, not a huge unsigned
            // number. The range is -1 to 10.
            return std::to_string(static_cast<int>(random() % 12) - 1);
        case QEL_PARAM_DELAY:
            return std::to_string(random() % 2);
        case QEL_PARAM_TEXT_COLOR:
        case QEL_PARAM_TEXT_BG_COLOR:
        case QEL_PARAM_BG_COLOR:
        case QEL_PARAM_TITLE_COLOR:
        case QEL_PARAM_TITLE_BG_COLOR:
            return std::to_string(random() % 0x1000000);
        default:
            return std::to_string(static_cast<int>(random() % 140) - 5);
    }
}

// Sixteen instances, each taken through 500 random steps by one of three threads (the
// host's and two others): run, pause, stop, any setting (from whichever thread), the
// options sheet opened and cancelled. After every step the state must be one that the
// step allows; at the end every instance must stop and be destroyed promptly.
TEST_F(StressTest, SixteenInstancesFiveHundredRandomStepsFromThreeThreads) {
    qel::test::OptionsDll dll;
    ASSERT_TRUE(dll.loaded());
    // The order matters: the instances start with one of the first two, which are real texts. The
    // third is only a name, and the fourth holds just the two letters "BM", too short for a
    // bitmap.
    const std::vector<std::string> files = {
        dir.writeText("one.txt", lines(3000, "one"), 1000),
        dir.writeText("two.txt", "_s20\r\n" + lines(3000, "two"), 1000),
        dir.path("missing.txt"),
        dir.write("picture.bmp", "BM"),
    };
    constexpr int kInstances = 16;
    constexpr int kSteps = 500;
    std::vector<std::unique_ptr<TestWindow>> windows;
    std::vector<QelInstance*> all;
    for (int i = 0; i < kInstances; ++i) {
        windows.push_back(std::make_unique<TestWindow>(80, 60, 0x00FF00FF, (i % 8) * 90,
                                                       (i / 8) * 70));
        all.push_back(make(windows.back()->hwnd(), 80, 60, files[i % 2]));
        plugin.setParamValue(all.back(), QEL_PARAM_DELAY, "0");
    }
    // One options sheet at a time, so that the script finds the sheet of its own step.
    std::mutex sheetTurn;
    std::atomic<int> sheets{0};
    std::atomic<int> failures{0};
    auto drive = [&](int thread) {
        // Each thread has its own generator, since one std::mt19937 must not be shared without a
        // lock.
        std::mt19937 random(1000 + thread);
        std::vector<int> mine;
        // Thread 0 takes instances 0, 3, ... 15, thread 1 takes 1, 4, ... 13 and thread 2 takes 2,
        // 5, ... 14. Only its own thread runs, pauses or stops an instance during the steps, which
        // is why the state can be checked right after the call.
        for (int i = thread; i < kInstances; i += 3) mine.push_back(i);
        std::vector<int> steps(mine.size(), 0);
        for (int round = 0; round < kSteps; ++round) {
            for (size_t m = 0; m < mine.size(); ++m) {
                QelInstance* p = all[mine[m]];
                const int op = static_cast<int>(random() % 100);
                bool ok = true;
                if (op < 25) {
                    ok = plugin.run(p) == 1;
                    const uint8_t s = plugin.getState(p);
                    // A playback may end at once: a missing text, or an effect that closes.
                    ok = ok && (s == QEL_STATE_RUNNING || s == QEL_STATE_STOPPED);
                } else if (op < 40) {
                    plugin.pause(p);
                    const uint8_t s = plugin.getState(p);
                    ok = s == QEL_STATE_PAUSED || s == QEL_STATE_STOPPED;
                } else if (op < 55) {
                    ok = plugin.stop(p) == 1 && plugin.getState(p) == QEL_STATE_STOPPED;
                } else if (op < 58) {
                    // The geometry changes only while stopped.
                    plugin.stop(p);
                    // The window stays 80x60, so the new size, 20 to 119 by 20 to 99, can be
                    // smaller or larger than it.
                    plugin.setParams(p, 20 + random() % 100, 20 + random() % 80, 0, 0,
                                     1 + random() % 20, 0, 0, 0, 1000);
                } else if (op < 98) {
                    // Settings come from any thread, for any instance.
                    QelInstance* q = all[random() % kInstances];
                    const int index = static_cast<int>(random() % QEL_PARAM_COUNT);
                    plugin.setParamValue(q, static_cast<uint32_t>(index),
                                         anySetting(random, index, files).c_str());
                } else if (op == 98 || thread == 0) {
                    std::lock_guard<std::mutex> turn(sheetTurn);
                    ok = qel::test::runSheet(dll, p, [](qel::test::SheetDriver& d) {
                             d.press(PSBTN_CANCEL);
                         }) == 1;
                    ++sheets;
                } else {
                    Sleep(random() % 5);
                }
                ok = ok && plugin.getState(p) <= 2;
                // Every failure is counted, but only the first ten are described, to keep the log
                // readable.
                if (!ok && failures++ < 10)
                    ADD_FAILURE() << "thread " << thread << ", instance " << mine[m] << ", step "
                                  << steps[m] << ", operation " << op;
                ++steps[m];
                // Windows deliver messages to the thread that created them, so only thread 0 can
                // pump for all sixteen.
                if (thread == 0) pumpFor(0);
            }
        }
    };
    std::thread second(drive, 1);
    std::thread third(drive, 2);
    drive(0);
    second.join();
    third.join();
    EXPECT_EQ(0, failures.load());
    // Guards against a pass in which no options sheet was ever opened.
    EXPECT_GT(sheets.load(), 0);
    const DWORD before = GetTickCount();
    for (QelInstance* p : all) {
        // Stop must return 1 even for an instance that has already stopped.
        EXPECT_EQ(1, plugin.stop(p));
        EXPECT_EQ(QEL_STATE_STOPPED, plugin.getState(p));
        plugin.destroy(p);
    }
    EXPECT_LT(GetTickCount() - before, 5000u) << "stopping and destroying took too long";
}

}  // namespace
}  // namespace qeltest
