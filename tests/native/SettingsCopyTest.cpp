// The worker reads texts and font records while the host replaces them: every copy it gets
// is one whole value the host stored, never a mix of two.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/Settings.h"
#include "plugin/ParamTable.h"

namespace qel {
namespace {

// A host thread stores two alternating values for each setting while the test thread copies them
// out. The values of a pair differ in length and at every position they share, so a copy made of
// both matches neither.
TEST(SettingsCopy, ReaderNeverSeesAHalfWrittenTextOrRecord) {
    Settings p;
    const std::string longTitle(127, 'A'), shortTitle = "BB";
    const std::string longFace(31, 'F'), shortFace = "Arial";
    const std::string longPath(259, 'p'), shortPath = "x.txt";
    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < 20000; ++i) {
            const bool odd = i % 2 != 0;
            setParamValue(p, 18, (odd ? longTitle : shortTitle).c_str());
            setParamValue(p, 4, (odd ? longFace : shortFace).c_str());
            setParamValue(p, 23, (odd ? shortFace : longFace).c_str());
            setParamValue(p, 1, (odd ? longPath : shortPath).c_str());
            setParamValue(p, 7, odd ? "7" : "4");
        }
        done = true;
    });
    int reads = 0;
    // Both conditions must be met: if the host finishes first, the reads left to reach 1000 still
    // check its last values.
    while (!done.load() || reads < 1000) {
        const std::string title = p.copyTitleStr();
        // Empty is allowed because the first read can come before the host's first store. The same
        // goes for the path below, but a face name must be one of its pair from the very first
        // read.
        ASSERT_TRUE(title == longTitle || title == shortTitle || title.empty()) << title;
        const FontRecord text = p.copyTextFont();
        const std::string face = text.lfFaceName;
        ASSERT_TRUE(face == longFace || face == shortFace) << face;
        ASSERT_TRUE(text.lfWeight == 0 || text.lfWeight == 400 || text.lfWeight == 700);
        const std::string titleFace = p.copyTitleFont().lfFaceName;
        ASSERT_TRUE(titleFace == longFace || titleFace == shortFace) << titleFace;
        const std::string path = p.copyTextFileName();
        ASSERT_TRUE(path == longPath || path == shortPath || path.empty()) << path;
        ++reads;
    }
    host.join();
}

}  // namespace
}  // namespace qel
