// Sixteen instances driven by the host's thread through random steps: run, pause, stop,
// settings (geometry, fonts, transitions and line modes in and out of range), parent windows
// swapped and resized, and texts swapped during playback between the ANSI text, UTF-8 and
// UTF-16LE with their marks, with outline, shadow and alignment control lines. Whatever the
// texts show, every export keeps its contract, nothing stalls, the log stays empty and no
// GDI object or handle is left behind.
//
// The seed is printed; QEL_STRESS_SEED=N repeats its steps (the worker threads' timing
// still varies). QEL_STRESS_STEPS=N sets the steps per instance (the suite runs fewer than
// the full soak of 2,000, which the ctest entry win32_stress_full runs).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plugin/Log.h"
#include "tests/win32/GdiHighWater.h"
#include "tests/win32/HostHarness.h"

namespace qeltest {
namespace {

constexpr int kInstances = 16;
constexpr int kDefaultSteps = 250;  // per phase; two phases
constexpr DWORD kSlowCallMs = 5000;  // a call that takes longer counts as a stall

unsigned fromEnvironment(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    return static_cast<unsigned>(std::strtoul(v, nullptr, 10));
}

// A text with control lines for outline, shadow and alignment, in and out of their forms,
// and words in the Latin-1 range, as UTF-8.
std::string styledText(std::mt19937& random, int lines) {
    const char* controls[] = {"_o2",       "_o0",  "_o8000255000", "_h3",  "_h1255255255",
                              "_h0",       "_a0",  "_a1",          "_a2",  "_o9",
                              "_a7",       "_o12", "_h3123",       "_s14", "_s30"};
    const char* words[] = {"plain", "caf\xC3\xA9", "na\xC3\xAFve", "\xC2\xA9 sign", "x"};
    std::string s;
    for (int i = 0; i < lines; ++i) {
        if (random() % 3 == 0) s += std::string(controls[random() % 15]) + "\r\n";
        s += std::string(words[random() % 5]) + " line " + std::to_string(i) + "\r\n";
    }
    return s;
}

// UTF-8 of code points below U+0800 (all styledText writes) as UTF-16LE.
std::string utf16le(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        unsigned c = b;
        if (b >= 0xC0 && i + 1 < utf8.size()) {
            c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            i += 2;
        } else {
            ++i;
        }
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

// The same text in one of the three encodings the files come in.
std::string encoded(const std::string& utf8, int encoding) {
    switch (encoding) {
        case 0: return utf8;  // read as ANSI bytes
        case 1: return "\xEF\xBB\xBF" + utf8;
        default: return "\xFF\xFE" + utf16le(utf8);
    }
}

// The kernel handle high-water mark: Wine counts no handles (GetProcessHandleCount gives 0)
// but hands out the lowest free slot, so the highest slot of a burst of fresh events grows
// only when handles leak.
unsigned handleHighWater() {
    std::vector<HANDLE> probe;
    for (int i = 0; i < 64; ++i) probe.push_back(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    unsigned high = 0;
    for (HANDLE h : probe) {
        high = std::max(high, static_cast<unsigned>(reinterpret_cast<uintptr_t>(h) >> 2));
        CloseHandle(h);
    }
    return high;
}

class RandomStepsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin.loaded()); }

    Plugin plugin;
    ScratchDir dir;
};

TEST_F(RandomStepsTest, SixteenInstancesRandomStepsAcrossEncodingsAndStrokes) {
    const unsigned seed = fromEnvironment("QEL_STRESS_SEED", GetTickCount());
    const unsigned steps = fromEnvironment("QEL_STRESS_STEPS", kDefaultSteps);
    std::printf("random steps: seed %u, %u steps for each of %d instances\n", seed, steps, kInstances);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // Fixed texts in every encoding, and one live file per instance rewritten during play.
    std::vector<std::string> files;
    for (int e = 0; e < 3; ++e)
        for (int v = 0; v < 2; ++v)
            files.push_back(dir.writeText("text" + std::to_string(e) + std::to_string(v) + ".txt",
                                          encoded(styledText(random, 200), e), 1000));
    auto live = [&](int i) { return "live" + std::to_string(i) + ".txt"; };
    for (int i = 0; i < kInstances; ++i)
        files.push_back(dir.writeText(live(i), encoded(styledText(random, 80), i % 3), 1000));

    std::vector<std::unique_ptr<TestWindow>> windows;
    for (int i = 0; i < kInstances + 4; ++i)
        windows.push_back(std::make_unique<TestWindow>(160, 100, 0x00FF00FF, (i % 8) * 100,
                                                       (i / 8) * 110));
    // The log path is taken from the current directory when an instance is created.
    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    const std::string logFolder = dir.path("log");
    ASSERT_TRUE(CreateDirectoryA(logFolder.c_str(), nullptr));
    ASSERT_TRUE(SetCurrentDirectoryA(logFolder.c_str()));
    const std::string logFile = logFolder + "\\" + qel::kLogFileName;

    const char* faces[] = {"Arial", "Courier New", "Times New Roman", "", "No Such Face",
                           "Liberation Mono"};
    const char* transitions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "-1", "9", "12", "255", "256"};
    const char* lineModes[] = {"0", "1", "2", "3", "4", "-1", "5", "7"};
    int failures = 0;
    auto fail = [&](int instance, unsigned step, const char* what, int detail) {
        if (failures++ < 12)
            ADD_FAILURE() << "instance " << instance << ", step " << step << ": " << what << " ("
                          << detail << ")";
    };

    // One phase: create the instances, take them through `count` steps each, stop and
    // destroy them.
    auto phase = [&](unsigned count) {
        std::vector<QelInstance*> all;
        std::vector<int> parent(kInstances);
        for (int i = 0; i < kInstances; ++i) {
            QelInstance* p = plugin.create();
            plugin.setParams(p, 40 + random() % 120, 30 + random() % 70, 0, 0, 1 + random() % 20, 0,
                             0, 0, 1000);
            parent[i] = i;
            plugin.setParent(p, windows[i]->hwnd());
            plugin.setParamValue(p, QEL_PARAM_TEXT_FILE_NAME, files[random() % files.size()].c_str());
            plugin.setParamValue(p, QEL_PARAM_DELAY, "0");
            all.push_back(p);
        }
        for (unsigned step = 0; step < count; ++step) {
            for (int i = 0; i < kInstances; ++i) {
                QelInstance* p = all[i];
                const uint8_t before = plugin.getState(p);
                const int op = static_cast<int>(random() % 100);
                const DWORD start = GetTickCount();
                if (op < 16) {
                    if (plugin.run(p) != 1) fail(i, step, "run returned", 0);
                    const uint8_t s = plugin.getState(p);
                    // A playback may end at once: its companion check, or its text read through.
                    if (s != QEL_STATE_RUNNING && s != QEL_STATE_STOPPED) fail(i, step, "state after run", s);
                } else if (op < 24) {
                    if (plugin.pause(p) != 1) fail(i, step, "pause returned", 0);
                    const uint8_t s = plugin.getState(p);
                    if (before == QEL_STATE_STOPPED ? s != QEL_STATE_STOPPED
                                                    : s != QEL_STATE_PAUSED && s != QEL_STATE_STOPPED)
                        fail(i, step, "state after pause", s);
                } else if (op < 32) {
                    if (plugin.stop(p) != 1) fail(i, step, "stop returned", 0);
                    if (plugin.getState(p) != QEL_STATE_STOPPED) fail(i, step, "state after stop", plugin.getState(p));
                } else if (op < 37) {
                    // Geometry at any moment: it takes effect from the next start.
                    plugin.setParams(p, 1 + random() % 200, 1 + random() % 120, 0, 0, 1 + random() % 40, 0, 0,
                                     0, random() % 4 ? 1000 : 1001);
                } else if (op < 52) {
                    // The text swapped for another file, of any encoding.
                    const std::string& f = files[random() % files.size()];
                    if (plugin.setParamValue(p, QEL_PARAM_TEXT_FILE_NAME, f.c_str()) != 1)
                        fail(i, step, "text file name refused", 0);
                    if (f != plugin.getParamValue(p, QEL_PARAM_TEXT_FILE_NAME))
                        fail(i, step, "text file name read back differs", 0);
                } else if (op < 58) {
                    // The instance's live file rewritten in place, in another encoding.
                    dir.writeText(live(i), encoded(styledText(random, 20 + random() % 80), random() % 3), 1000);
                } else if (op < 64) {
                    const char* face = faces[random() % 6];
                    const uint32_t index = random() % 2 ? QEL_PARAM_FONT_NAME : QEL_PARAM_TITLE_FONT_NAME;
                    if (plugin.setParamValue(p, index, face) != 1) fail(i, step, "face refused", 0);
                    if (std::string(face) != plugin.getParamValue(p, index))
                        fail(i, step, "face read back differs", static_cast<int>(index));
                    plugin.setParamValue(p, QEL_PARAM_TEXT_FONT_SIZE, std::to_string(random() % 80).c_str());
                    plugin.setParamValue(p, QEL_PARAM_IS_BOLD, std::to_string(random() % 10).c_str());
                    plugin.setParamValue(p, QEL_PARAM_IS_ITALIC, std::to_string(random() % 2).c_str());
                } else if (op < 72) {
                    if (plugin.setParamValue(p, QEL_PARAM_TRANSITION_IN, transitions[random() % 14]) != 1)
                        fail(i, step, "transition refused", 0);
                } else if (op < 78) {
                    if (plugin.setParamValue(p, QEL_PARAM_TURNLINE_MODE, lineModes[random() % 8]) != 1)
                        fail(i, step, "line mode refused", 0);
                } else if (op < 82) {
                    plugin.setParamValue(p, QEL_PARAM_DISP_TITLE_FLAG, std::to_string(random() % 2).c_str());
                    plugin.setParamValue(p, QEL_PARAM_TITLE_HEIGHT, std::to_string(random() % 60).c_str());
                    plugin.setParamValue(p, QEL_PARAM_TITLE_STR, std::string(random() % 127, 'T').c_str());
                    // Longer than the title holds, or no setting: refused, nothing changes.
                    if (plugin.setParamValue(p, QEL_PARAM_TITLE_STR, std::string(128 + random() % 200, 'L').c_str()) != 0)
                        fail(i, step, "a title of 128 characters or more was stored", 0);
                    if (plugin.setParamValue(p, QEL_PARAM_COUNT + random() % 200, "1") != 0)
                        fail(i, step, "an index out of range was stored", 0);
                } else if (op < 88) {
                    // Another window, or the own one resized. Every window outlives the
                    // instances, so any of them may be given.
                    if (random() % 2) {
                        parent[i] = static_cast<int>(random() % windows.size());
                        plugin.setParent(p, windows[parent[i]]->hwnd());
                    } else {
                        SetWindowPos(windows[parent[i]]->hwnd(), nullptr, 0, 0, 60 + random() % 200,
                                     50 + random() % 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                    }
                } else {
                    pumpFor(random() % 4);
                }
                const DWORD took = GetTickCount() - start;
                if (op < 88 && took > kSlowCallMs) fail(i, step, "step took ms", static_cast<int>(took));
                if (plugin.getState(p) > QEL_STATE_RUNNING) fail(i, step, "state", plugin.getState(p));
            }
            pumpFor(0);
        }
        const DWORD start = GetTickCount();
        for (int i = 0; i < kInstances; ++i) {
            if (plugin.stop(all[i]) != 1 || plugin.getState(all[i]) != QEL_STATE_STOPPED)
                fail(i, count, "final stop", plugin.getState(all[i]));
            plugin.destroy(all[i]);
        }
        EXPECT_LT(GetTickCount() - start, 5000u) << "stopping and destroying took too long";
    };

    // The first phase fills what stays filled (Wine's font and DC caches grow by a few
    // objects over the first hundreds of steps, then stay); the second, as long, must leave
    // the process as the first did.
    phase(steps);
    pumpFor(50);
    const unsigned gdiBefore = qel::testing::gdiHighWater();
    const unsigned handlesBefore = handleHighWater();
    phase(steps);
    pumpFor(50);
    const unsigned gdiAfter = qel::testing::gdiHighWater();
    const unsigned handlesAfter = handleHighWater();
    // Wine's font caches still take a dozen objects or so in the second phase, as faces and
    // sizes (fallback faces of the Unicode texts among them) are met for the first time; a
    // leak of one object a page, a playback or a step would be hundreds here.
    EXPECT_LE(gdiAfter, gdiBefore + 16) << "GDI objects leak";
    EXPECT_LE(handlesAfter, handlesBefore + 8) << "handles leak";
    std::printf("random steps: GDI high-water %u -> %u, handle high-water %u -> %u\n", gdiBefore,
                gdiAfter, handlesBefore, handlesAfter);

    SetCurrentDirectoryA(previous);
    EXPECT_EQ(0, failures) << failures << " steps broke a contract";
    // Nothing in these steps is a failure the plug-in has to swallow and log.
    HANDLE log = CreateFileA(logFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        char text[512] = {};
        DWORD read = 0;
        ReadFile(log, text, sizeof text - 1, &read, nullptr);
        CloseHandle(log);
        EXPECT_EQ(0u, read) << "the log was written: " << text;
        DeleteFileA(logFile.c_str());
    }
    RemoveDirectoryA(logFolder.c_str());
}

}  // namespace
}  // namespace qeltest
