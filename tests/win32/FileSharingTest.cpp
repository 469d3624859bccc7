// Another program holding the text or its companion at the moment the plug-in opens it: an
// editor with the file open for writing when the playback starts, or a program that keeps
// it to itself for the moment it saves. The open waits for it up to half a second.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "tests/win32/HostHarness.h"
#include "tests/win32/Player.h"

namespace qeltest {
namespace {

class FileSharingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin.loaded()); }
    Plugin plugin;
    ScratchDir dir;
};

// Holds a file open from construction for holdMs, on a thread of its own. Like an editor
// that saves, it tries again for a moment while the plug-in has the file open for a read.
class Holder {
public:
    Holder(const std::string& path, DWORD access, DWORD share, DWORD holdMs) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            handle_ = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION) break;
            Sleep(1);
        }
        thread_ = std::thread([this, holdMs] {
            Sleep(holdMs);
            CloseHandle(handle_);
        });
    }
    ~Holder() { thread_.join(); }
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
    std::thread thread_;
};

TEST_F(FileSharingTest, FilesHeldForWritingAcrossRun) {
    const std::string text = dir.writeText("held.txt", manyPages(3), 1000);
    struct Case {
        const char* name;
        std::string path;
        DWORD holdMs;
        bool plays;
    } cases[] = {
        {"text held for 200 ms", text, 200, true},
        {"companion held for 200 ms", text + ".Tim", 200, true},
        {"text held for 4 s", text, 4000, false},  // the wait is bounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player p(plugin, text);
        Holder editor(c.path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, c.holdMs);
        ASSERT_TRUE(editor.held());
        ASSERT_EQ(1, p.run());
        if (c.plays) {
            EXPECT_TRUE(p.endedOnTheLastPage(8000)) << "the playback did not show its pages";
        } else {
            EXPECT_TRUE(p.waitStopped(3000)) << "the check waited too long";
            EXPECT_EQ(kPlayerWidth * kPlayerHeight, p.count(kPlayerMagenta))
                << "a text held throughout was played";
        }
    }
}

TEST_F(FileSharingTest, TextHeldWithoutSharingAcrossPageChanges) {
    // Some forty pages of a few ticks each: a 200 ms hold spans several page reads.
    const std::string text = dir.writeText("saved.txt", manyPages(40), 1000);
    Player p(plugin, text);
    ASSERT_EQ(1, p.run());
    ASSERT_TRUE(pumpUntil([&] { return p.count(kPlayerWhite) > 50; }, 5000))
        << "the first page never showed";
    {
        Holder saver(text, GENERIC_READ | GENERIC_WRITE, 0, 200);
        ASSERT_TRUE(saver.held());
        pumpFor(250);
    }
    EXPECT_TRUE(p.endedOnTheLastPage(10000)) << "the playback ended before its last page";
}

}  // namespace
}  // namespace qeltest
