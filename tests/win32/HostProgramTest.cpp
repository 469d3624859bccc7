// The demo host as a user runs it: a separate process that loads the DLL by name.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/win32/ChildProcess.h"
#include "tests/win32/HostHarness.h"

namespace qeltest {
namespace {

// Runs a command line and returns its exit code, or -1 when it could not start or hung.
int runProgram(const std::string& commandLine, DWORD timeoutMs = 30000) {
    return runToEnd(commandLine, timeoutMs);
}

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(HostProgram, RecordsTheFramesOfAPlayback) {
    ScratchDir dir;
    const std::string text = dir.writeText("show.txt", "_r\r\nRed text on a page\r\n", 1000);
    const std::string frames = dir.path("frames");
    const int code = runProgram("qelhost.exe --text \"" + text + "\" --set \"BgColor=65280\"" +
                                " --set \"Delay=1\" --width 160 --height 60 --record \"" +
                                frames + "\" --every 50 --frames 8 --seconds 10");
    EXPECT_EQ(0, code);
    EXPECT_TRUE(exists(frames + "\\frame0000.bmp"));
    EXPECT_TRUE(exists(frames + "\\frame0001.bmp"));
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "\\frame%04d.bmp", i);
        DeleteFileA((frames + name).c_str());
    }
    RemoveDirectoryA(frames.c_str());
}

TEST(HostProgram, RefusesUnknownParametersAndBadArguments) {
    EXPECT_EQ(2, runProgram("qelhost.exe --set \"No Such Name=1\" --seconds 1"));
    EXPECT_EQ(2, runProgram("qelhost.exe --width"));
    EXPECT_EQ(2, runProgram("qelhost.exe --width 0"));
    // 2^32 + 100 must not wrap round to a width of 100.
    EXPECT_EQ(2, runProgram("qelhost.exe --width 4294967396 --list"));
    EXPECT_EQ(2, runProgram("qelhost.exe --frames 1e30 --list"));
    EXPECT_EQ(0, runProgram("qelhost.exe --list"));
}

}  // namespace
}  // namespace qeltest
