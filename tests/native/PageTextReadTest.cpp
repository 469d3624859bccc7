// Reading a page's stretch of the text while another program saves the file by truncating
// and rewriting it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/File.h"
#include "render/PageText.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds, with the fraction dropped. The steady clock never steps back, so a change of
// the system time cannot upset the waiting checks.
long millisecondsSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The reader meets an empty file and has to keep trying until the saver fills it about 150 ms
// later. Position 12 is the first byte after "first line" and its two line-end bytes, so the
// second line is expected.
TEST(ReadPageText, AnEmptiedFileIsReadOnceItIsWrittenAgain) {
    TempDir dir;
    const std::string content = "first line\r\nsecond line\r\n";
    const std::string path = dir.write("text.txt", "");
    std::thread saver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        dir.write("text.txt", content);
    });
    std::string text;
    const PageTextRead result = readPageText(path, 12, text);
    // The join has to come before the end of the test: a std::thread destroyed while joinable ends
    // the process, and the saver uses dir and content by reference.
    saver.join();
    EXPECT_EQ(PageTextRead::Read, result);
    EXPECT_EQ(content.substr(12), text);
}

TEST(ReadPageText, EndsOfTheTextThatAreNoSave) {
    TempDir dir;
    const std::string path = dir.write("text.txt", "0123456789");
    struct Case {
        const char* name;
        std::string file;
        uint32_t position;
        PageTextRead result;
        bool waits;
    } cases[] = {
        {"position at the end", path, 10, PageTextRead::Exhausted, false},
        {"position past the end", path, 11, PageTextRead::Exhausted, false},
        {"missing file", dir.path("missing.txt"), 0, PageTextRead::NotOpened, false},
        {"file that stays empty", dir.write("empty.txt", ""), 0, PageTextRead::Exhausted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old contents show that the text is emptied even when nothing is read.
        std::string text = "stale";
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(c.result, readPageText(c.file, c.position, text));
        const long took = millisecondsSince(start);
        EXPECT_TRUE(text.empty());
        // Both bounds leave some slack for timing: the empty file must use up nearly the whole
        // sharing wait, and the other cases must end clearly before it.
        if (c.waits) {
            EXPECT_GE(took, static_cast<long>(kSharingWaitMilliseconds) - 20);
        } else {
            EXPECT_LT(took, static_cast<long>(kSharingWaitMilliseconds) - 50)
                << "a plain end of the text waited for a save";
        }
    }
}

}  // namespace
}  // namespace qel
