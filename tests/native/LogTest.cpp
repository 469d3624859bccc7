/*
 * Checks how a log entry is formatted and which file it goes to. The format tests pass a fixed
 * time to formatLogEntry, while the file tests fix the path inside a scratch folder, by creating a
 * PluginInstance or calling resolveLogPath, and then inspect the path or write through WriteLog.
 * That path is shared by the whole process and outlives the directory change that produced it, so
 * each file test sets it anew before relying on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "plugin/Log.h"
#include "plugin/PluginInstance.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

// Changes the current directory for the life of the object.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir) {
        char buf[4096];
        // If the directory can't be read, the root stands in, so the destructor still has
        // somewhere to return to.
        previous_ = ::getcwd(buf, sizeof buf) ? buf : "/";
        EXPECT_EQ(0, ::chdir(dir.c_str()));
    }
    ~InDirectory() { (void)::chdir(previous_.c_str()); }

private:
    std::string previous_;
};

struct StampCase {
    int year, month, day, hour, minute, second;
    const char* expected;
};

TEST(LogLine, StampFormat) {
    const StampCase cases[] = {
        {2009, 2, 3, 7, 5, 9, "[2009-02-03 07:05:09] DoProcess\r\n"},
        {2026, 1, 1, 9, 8, 7, "[2026-01-01 09:08:07] DoProcess\r\n"},
        {1999, 12, 31, 23, 59, 59, "[1999-12-31 23:59:59] DoProcess\r\n"},
    };
    for (const StampCase& c : cases) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so 2009-02 is stored as 109 and 1.
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        char line[1024];
        size_t n = formatLogEntry(t, "DoProcess\r\n", line, sizeof line);
        EXPECT_EQ(std::string(c.expected), std::string(line, n));
    }
}

// One bracket, 19 characters of date and time, the closing bracket and a space make 22; the size
// sums in the file tests build on this.
TEST(LogLine, StampIsTwentyTwoCharacters) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mday = 1;
    char line[64];
    EXPECT_EQ(22u, formatLogEntry(t, "", line, sizeof line));
}

TEST(LogFile, CreatedInTheDirectoryOfTheLastCreation) {
    TempDir first, second, elsewhere;
    {
        InDirectory in(first.root());
        PluginInstance a;
    }
    {
        InDirectory in(second.root());
        PluginInstance b;
    }
    EXPECT_EQ(second.path("VudText.log"), logPath());
    // The entries are written from a third folder, which shows that the path settled at the last
    // creation counts, not the directory at the time of writing.
    InDirectory in(elsewhere.root());
    WriteLog("Disp\r\n");
    WriteLog("run\r\n");
    const std::string log = second.read("VudText.log");
    ASSERT_EQ(2 * 22u + 6 + 5, log.size()) << log;
    EXPECT_EQ('[', log[0]);
    // The closing bracket is at offset 20 of an entry. The first entry is 22 + 6 = 28 long, so the
    // second one's bracket is at 48.
    EXPECT_EQ("] Disp\r\n", log.substr(20, 8));
    EXPECT_EQ("] run\r\n", log.substr(28 + 20, 7));
    EXPECT_TRUE(first.read("VudText.log").empty());
    EXPECT_TRUE(elsewhere.read("VudText.log").empty());
}

TEST(LogFile, KeepsEarlierLines) {
    TempDir dir;
    dir.write("VudText.log", "earlier line\r\n");
    {
        InDirectory in(dir.root());
        resolveLogPath();
    }
    WriteLog("TExtDataProcess\r\n");
    const std::string log = dir.read("VudText.log");
    EXPECT_EQ(0u, log.find("earlier line\r\n"));
    // The old line's 14 bytes, then a stamp of 22 and a message of 17: the entry was appended, not
    // written over the file.
    EXPECT_EQ(14u + 22u + 17u, log.size());
}

TEST(LogFile, PathThatDoesNotFitKeepsThePrevious) {
    TempDir dir;
    {
        InDirectory in(dir.root());
        resolveLogPath();
    }
    const std::string kept = logPath();
    std::string deep = dir.root();
    // mkdir makes one level at a time, so the path grows by 14 characters a step, each folder
    // created before the next goes inside it.
    while (deep.size() < 140) {
        deep += "/nested-folder";
        ASSERT_EQ(0, ::mkdir(deep.c_str(), 0755));
    }
    {
        InDirectory in(deep);
        resolveLogPath();
    }
    EXPECT_EQ(kept, logPath());
}

TEST(LogFile, PathThatCannotBeOpenedLosesTheEntrySilently) {
    TempDir dir;
    const std::string gone = dir.path("gone");
    ASSERT_EQ(0, ::mkdir(gone.c_str(), 0755));
    {
        InDirectory in(gone);
        resolveLogPath();
    }
    // The path was resolved while the folder existed; removing it now makes the later open fail.
    ASSERT_EQ(0, ::rmdir(gone.c_str()));
    WriteLog("Disp\r\n");  // must neither throw nor create the folder
    struct stat st;
    EXPECT_NE(0, ::stat(gone.c_str(), &st));
}

TEST(LogFile, ConcurrentEntriesLandWhole) {
    TempDir dir;
    {
        InDirectory in(dir.root());
        resolveLogPath();
    }
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([] {
            for (int i = 0; i < 50; ++i) WriteLog("DrswTextData\r\n");
        });
    for (auto& w : writers) w.join();
    const std::string log = dir.read("VudText.log");
    // All entries have the same length, so 8 threads times 50 entries must give exactly 400 * 36
    // bytes, and entry k must start at 36 * k. A lost entry changes the total, and a mixed one
    // breaks the text expected at offset 20 of its slot.
    const size_t entry = 22 + 14;
    ASSERT_EQ(400 * entry, log.size());
    for (size_t at = 0; at < log.size(); at += entry)
        ASSERT_EQ("] DrswTextData\r\n", log.substr(at + 20, 16)) << "entry at " << at;
}

}  // namespace
}  // namespace qel
