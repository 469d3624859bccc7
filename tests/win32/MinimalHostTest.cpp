// The example host of the SDK (examples/minimal-host.c), built against the installed SDK,
// run as a user runs it: it prints the version it reached through a function-pointer type of
// the header, its window shows a page of the text, and it ends cleanly when the window is
// closed. QEL_MINIMAL_HOST names the program; the SDK tests of the build set it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "tests/win32/ChildProcess.h"
#include "tests/win32/DibSurface.h"
#include "tests/win32/HostHarness.h"
#include "plugin/Version.h"

namespace qeltest {
namespace {

// What the example sets: white text on a dark blue background, as 0x00RRGGBB.
constexpr uint32_t kTextPixel = 0xFFFFFF;
constexpr uint32_t kBackgroundPixel = 0x000080;
constexpr int kWidth = 480, kHeight = 160;

using Process = ChildProcess;

std::string minimalHost() {
    const char* path = std::getenv("QEL_MINIMAL_HOST");
    std::string p = path ? path : "";
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

// An inheritable file for a child's standard output and error, closed with the owner.
class OutputFile {
public:
    explicit OutputFile(std::string path) : path_(std::move(path)) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        handle_ = CreateFileA(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~OutputFile() { close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    HANDLE handle() const { return handle_ == INVALID_HANDLE_VALUE ? nullptr : handle_; }
    void close() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    std::string text() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The top-level window of the example in the given process.
HWND findHostWindow(DWORD processId) {
    for (HWND w = FindWindowA("QelMinimalHost", nullptr); w;
         w = FindWindowExA(nullptr, w, "QelMinimalHost", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == processId) return w;
    }
    return nullptr;
}

TEST(MinimalHost, ShowsAPageInItsWindowAndEndsWhenClosed) {
    const std::string host = minimalHost();
    if (host.empty()) GTEST_SKIP() << "QEL_MINIMAL_HOST is not set (the SDK tests set it)";
    ScratchDir dir;
    const std::string text =
        dir.writeText("page.txt", "Hello from the minimal host\r\nA second line\r\n", 1000);
    OutputFile output(dir.path("output.txt"));
    ASSERT_NE(nullptr, output.handle());
    Process process("\"" + host + "\" \"" + text + "\"", output.handle());
    ASSERT_TRUE(process.started()) << host;

    HWND window = nullptr;
    pumpUntil([&] { return (window = findHostWindow(process.id())) != nullptr; }, 20000);
    ASSERT_NE(nullptr, window) << "the example opened no window";

    int textPixels = 0, backgroundPixels = 0;
    const bool shown = pumpUntil(
        [&] {
            textPixels = backgroundPixels = 0;
            for (uint32_t p : readWindowPixels(window, 0, 0, kWidth, kHeight)) {
                textPixels += p == kTextPixel;
                backgroundPixels += p == kBackgroundPixel;
            }
            return textPixels > 200 && backgroundPixels > kWidth * kHeight / 2;
        },
        20000);
    EXPECT_TRUE(shown) << textPixels << " text and " << backgroundPixels
                       << " background pixels in the window";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, process.wait(20000)) << "the example did not end cleanly after WM_CLOSE";

    // The version came through QEL_GetVersion_fn from GetProcAddress.
    output.close();
    char version[48];
    std::snprintf(version, sizeof version, "minimal-host: QelText %u.%02u", QEL_VERSION_NUMBER >> 8,
                  QEL_VERSION_NUMBER & 0xFF);
    EXPECT_NE(std::string::npos, output.text().find(version)) << output.text();
}

TEST(MinimalHost, RefusesAMissingArgument) {
    const std::string host = minimalHost();
    if (host.empty()) GTEST_SKIP() << "QEL_MINIMAL_HOST is not set (the SDK tests set it)";
    Process process("\"" + host + "\"");
    ASSERT_TRUE(process.started()) << host;
    EXPECT_EQ(2, process.wait(20000));
}

}  // namespace
}  // namespace qeltest
