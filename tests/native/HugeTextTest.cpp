// Texts at the edges of the 32-bit read position, and texts that change under it: each page
// is laid out from the bytes at its position, a text longer than the position can reach
// ends there, and nothing waits, loops or wraps back to the start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "engine/Playback.h"
#include "plugin/ParamTable.h"
#include "tests/native/FakeServices.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

constexpr uint64_t k2GiB = 1ull << 31;
constexpr uint64_t k4GiB = 1ull << 32;

// A sparse file of size bytes, zero but for text written at offset.
bool writeSparse(const std::string& path, uint64_t size, uint64_t offset, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool ok = ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
                    ::pwrite(fd, text.data(), text.size(), static_cast<off_t>(offset)) ==
                        static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

std::string lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "Line " + std::to_string(i) + "\r\n";
    return text;
}

class Layout {
public:
    explicit Layout(const std::string& path) {
        setParamValue(settings, QEL_PARAM_TEXT_FILE_NAME, path.c_str());
        setParamValue(settings, QEL_PARAM_TEXT_FONT_SIZE, "10");
        p.SetGeometry(200, 40);  // four lines a page
        p.TExtDataProcess(1);
    }
    FakeServices fake;
    Settings settings;
    Layers layers;
    Playback p{settings, layers, fake};
};

TEST(HugeText, PagesPastTwoGibibytesReadTheirOwnBytes) {
    TempDir dir;
    const std::string path = dir.path("big.txt");
    const uint64_t at = k2GiB + 1000;
    ASSERT_TRUE(writeSparse(path, at + 4096, at, lines(6)));
    Layout l(path);
    l.p.readPosition = static_cast<uint32_t>(at);
    ASSERT_TRUE(l.p.TExtDataProcess(0));
    ASSERT_GE(l.p.cursor.lineCount, 1);
    EXPECT_EQ(l.p.cursor.lineTable[0].text, "Line 0");
    EXPECT_EQ(l.p.readPosition, at + 4 * 8);
}

TEST(HugeText, TextBeyondFourGibibytesEndsWhereThePositionEnds) {
    TempDir dir;
    const std::string path = dir.path("huge.txt");
    // Lines run across the 4 GiB mark; what lies beyond it cannot be reached.
    const uint64_t at = k4GiB - 40;
    ASSERT_TRUE(writeSparse(path, k4GiB + 4096, at, lines(30)));
    Layout l(path);
    l.p.readPosition = static_cast<uint32_t>(at);
    int pages = 0;
    uint32_t last = l.p.readPosition;
    while (l.p.TExtDataProcess(0)) {
        ASSERT_GT(l.p.readPosition, last) << "the read position went back after page " << pages;
        last = l.p.readPosition;
        ASSERT_LT(++pages, 10) << "the text never came to an end";
    }
    EXPECT_GE(pages, 1) << "the page that starts below 4 GiB is shown";
    EXPECT_FALSE(l.p.TExtDataProcess(0)) << "the text stays at its end";
}

TEST(HugeText, ATextThatShrankBelowThePositionEndsAtOnce) {
    TempDir dir;
    const std::string path = dir.write("t.txt", lines(40));
    Layout l(path);
    ASSERT_TRUE(l.p.TExtDataProcess(0));
    ASSERT_TRUE(l.p.TExtDataProcess(0));
    dir.write("t.txt", lines(2));  // shorter than what the two pages took
    const uint32_t before = l.p.readPosition;
    EXPECT_FALSE(l.p.TExtDataProcess(0));
    EXPECT_EQ(l.p.readPosition, before);
}

}  // namespace
}  // namespace qel
