/*
 * Checks how a playback prepares its background, text and page layers, from a plain colour or from
 * a bitmap file. The fixture allocates the layers, floods them with garbage and then prepares
 * them, so a pixel the preparation does not write shows up. Pictures pass from a temporary folder
 * through the settings and a process-wide picture store into the background layer. Because that
 * store and its lock are shared, later tests check that a failed read releases the lock and that
 * two instances on two threads keep their pictures apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/Playback.h"
#include "platform/File.h"
#include "plugin/Log.h"
#include "plugin/ParamTable.h"
#include "plugin/PluginInstance.h"
#include "render/PictureStore.h"
#include "tests/native/BmpBuilder.h"
#include "tests/native/FakeServices.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

// None of the checks on a prepared layer expects this value, so an untouched pixel fails them.
constexpr Pixel kGarbage = 0x00DEAD01;

// ASSERT_EQ needs a function that returns void, and a failure leaves only this helper; the calling
// test goes on.
void setBgFileName(Settings& settings, const std::string& path) {
    ASSERT_EQ(1, setParamValue(settings, QEL_PARAM_BG_FILE_NAME, path.c_str()));
}

// An 8-bit picture of one colour.
std::string solidPicture(int32_t width, int32_t height, Pixel colour) {
    BmpFile bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitCount = 8;
    bmp.table = {0, colour};
    // One byte per pixel, rounded up to a multiple of 4: width 5 gives a row of 8 bytes, width 64
    // one of 64.
    const std::string row = packRow(8, std::vector<uint32_t>(width, 1),
                                    static_cast<size_t>((width + 3) / 4 * 4));
    bmp.rows.assign(static_cast<size_t>(height), row);
    return bmp.bytes();
}

class Background : public testing::Test {
protected:
    // Allocates the layers of a width x height display, fills them and the state that the
    // preparation resets with garbage, and prepares them.
    void prepare(int32_t width, int32_t height) {
        // The garbage fill writes displayWidth x displayHeight pixels to each layer, so the
        // geometry and the allocation have to come first.
        plugin.SetGeometry(width, height);
        ASSERT_TRUE(plugin.AllocateLayers());
        for (Pixel* layer : {layers.background(), layers.text(), layers.page()})
            std::fill_n(layer, pixels(), kGarbage);
        plugin.lastStepTime = 12345;
        plugin.cursor.lineCount = 17;
        plugin.PrepareLayers();
    }
    size_t pixels() const {
        return static_cast<size_t>(plugin.displayWidth()) * plugin.displayHeight();
    }
    Pixel background(int32_t row, int32_t column) const {
        return layers.background()[static_cast<size_t>(row) * plugin.displayWidth() + column];
    }
    size_t backgroundCount(Pixel value) const {
        return static_cast<size_t>(
            std::count(layers.background(), layers.background() + pixels(), value));
    }
    // Call it before prepare, with a complete bitmap file as bytes; mode 1 selects the picture.
    void usePicture(const std::string& bytes) {
        settings.setBgMode(1);
        setBgFileName(settings, dir.write("bg.bmp", bytes));
    }

    FakeServices services;
    Settings settings;
    Layers layers;
    // Declared after the settings, layers and services it is built from, so it is also destroyed
    // before them.
    Playback plugin{settings, layers, services};
    TempDir dir;
};

// The picture is missing, so mode 1 has nothing to load, yet the page, the text layer and the
// counters must come out the same as in the other modes.
TEST_F(Background, EveryModeStartsTheOtherLayersAndTheCounters) {
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        settings.setBgMode(mode);
        settings.setBgColor(0x00123456);
        setBgFileName(settings, dir.path("missing.bmp"));
        prepare(37, 11);
        EXPECT_EQ(0u, plugin.lastStepTime);
        EXPECT_EQ(0, plugin.cursor.lineCount);
        EXPECT_TRUE(std::all_of(layers.page(), layers.page() + pixels(),
                                [](Pixel p) { return p == 0x000000FF; }));
        EXPECT_TRUE(
            std::all_of(layers.text(), layers.text() + pixels(), [](Pixel p) { return p == 0; }));
    }
}

// The colour setting holds red in its low byte, a pixel holds it in bits 16-23. So 0x00123456
// becomes 0x00563412: 56 moves up, 34 stays and 12 moves down.
TEST_F(Background, ColourModeConvertsTheColourOtherModesLeaveBlack) {
    struct Case {
        int32_t mode;
        uint32_t colour;
        Pixel expected;
    } cases[] = {
        {0, 0x000000FF, 0x00FF0000},  // red
        {0, 0x00FF0000, 0x000000FF},  // blue
        {0, 0x0000FF00, 0x0000FF00},
        {0, 0x00123456, 0x00563412},
        {0, 0xAB123456, 0x00563412},  // bits 24-31 dropped
        {0, 0xFF000000, 0x00000000},
        {1, 0x000000FF, 0},            // picture file missing
        {2, 0x000000FF, 0},
        {-1, 0x00FFFFFF, 0},
        {7, 0x00FFFFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " colour " << std::hex << c.colour);
        settings.setBgMode(c.mode);
        settings.setBgColor(c.colour);
        setBgFileName(settings, dir.path("missing.bmp"));
        prepare(5, 3);
        EXPECT_EQ(pixels(), backgroundCount(c.expected));
    }
}

TEST_F(Background, SmallPictureLandsUprightInTheTopLeftCorner) {
    BmpFile bmp;
    bmp.width = 2;
    bmp.height = 2;
    // The first packed row is the bottom one, so 3 and 4 belong to display row 1. Two pixels take
    // 6 bytes, padded to 8.
    bmp.rows = {packRow(24, {0x00000003, 0x00000004}, 8), packRow(24, {0x00000001, 0x00000002}, 8)};
    usePicture(bmp.bytes());
    settings.setBgColor(0x000000FF);  // not used around a picture
    prepare(400, 400);
    EXPECT_EQ(1u, background(0, 0));
    EXPECT_EQ(2u, background(0, 1));
    EXPECT_EQ(3u, background(1, 0));
    EXPECT_EQ(4u, background(1, 1));
    EXPECT_EQ(pixels() - 4, backgroundCount(0));
}

TEST_F(Background, FullSizePictureIsCroppedToTheDisplay) {
    BmpFile bmp;
    bmp.width = kPictureColumns;
    bmp.height = kPictureRows;
    for (int32_t stored = 0; stored < kPictureRows; ++stored) {
        std::vector<uint32_t> row;
        // Each pixel holds its own place, row << 11 | column: row 2, column 5 is 4101. Stored row
        // 0 is the picture's last row.
        for (int32_t x = 0; x < kPictureColumns; ++x)
            row.push_back((static_cast<uint32_t>(kPictureRows - 1 - stored) << 11) | x);
        // The stride has no padding, which fits the bitmap format only while kPictureColumns is a
        // multiple of 4.
        bmp.rows.push_back(packRow(24, row, 3 * kPictureColumns));
    }
    usePicture(bmp.bytes());
    prepare(400, 400);
    for (int32_t y = 0; y < 400; ++y)
        for (int32_t x = 0; x < 400; ++x)
            ASSERT_EQ((static_cast<Pixel>(y) << 11) | x, background(y, x)) << y << "," << x;
}

TEST_F(Background, DisplayBeyondTheStoreShowsBlack) {
    // With an all-white picture, a copy that runs past the end of a store row and into the next
    // one shows as white to the right of the store.
    usePicture(solidPicture(kPictureColumns, kPictureRows, 0x00FFFFFF));
    prepare(kPictureColumns + 100, kPictureRows + 20);
    for (int32_t y = 0; y < plugin.displayHeight(); ++y) {
        for (int32_t x = 0; x < plugin.displayWidth(); ++x) {
            const bool inStore = y < kPictureRows && x < kPictureColumns;
            ASSERT_EQ(inStore ? 0x00FFFFFFu : 0u, background(y, x)) << y << "," << x;
        }
    }
}

TEST_F(Background, ReadFailureLeavesThePreparationAndFreesTheStore) {
    settings.setBgMode(1);
    // This file opens, but reading it at offset 0 fails in the kernel, so the error comes after
    // the load has begun.
    setBgFileName(settings, "/proc/self/mem");
    plugin.SetGeometry(8, 8);
    ASSERT_TRUE(plugin.AllocateLayers());
    EXPECT_THROW(plugin.PrepareLayers(), FileError);
    // If the exception left the lock held, the next picture load would block. It is released again
    // for the tests that follow.
    ASSERT_TRUE(pictureStoreLock.try_lock());
    pictureStoreLock.unlock();
}

TEST(BackgroundRun, ReadFailureIsLoggedAsRun) {
    TempDir dir;
    char previous[4096];
    ASSERT_NE(nullptr, ::getcwd(previous, sizeof previous));
    ASSERT_EQ(0, ::chdir(dir.root().c_str()));
    std::string log;
    {
        FakeServices services;
        PluginInstance plugin(services);  // the log lands in the current folder
        plugin.playback().parentWindow = reinterpret_cast<void*>(1);
        plugin.settings().setBgMode(1);
        setBgFileName(plugin.settings(), "/proc/self/mem");
        // Out of Run the failure comes as result 1 with the state back at 0, not as an exception.
        EXPECT_EQ(1, plugin.playback().Run());
        EXPECT_EQ(0, plugin.playback().GetState());
        log = dir.read(kLogFileName);
    }
    ASSERT_EQ(0, ::chdir(previous));
    // The log path followed the temporary folder, so it is resolved again once the previous folder
    // is current.
    resolveLogPath();
    EXPECT_NE(std::string::npos, log.find("] run\r\n")) << log;
}

TEST(BackgroundConcurrency, TwoInstancesKeepTheirOwnPicture) {
    TempDir dir;
    const Pixel colours[2] = {0x00FF0000, 0x000000FF};
    const std::string paths[2] = {dir.write("red.bmp", solidPicture(64, 64, colours[0])),
                                  dir.write("blue.bmp", solidPicture(64, 64, colours[1]))};
    FakeServices services;
    // Each thread appends only to its own vector, and the test reads both after the joins, so no
    // lock is needed.
    std::vector<bool> clean[2];
    auto prepareMany = [&](int which) {
        Settings settings;
        Layers layers;
        Playback plugin(settings, layers, services);
        plugin.SetGeometry(64, 64);
        settings.setBgMode(1);
        setBgFileName(settings, paths[which]);
        // Leaves this instance's vector empty, which the check for 20 rounds reports.
        if (!plugin.AllocateLayers()) return;
        // Repeated rounds give the two loads many chances to overlap in the shared store; a mix-up
        // would show as the other instance's colour.
        for (int round = 0; round < 20; ++round) {
            plugin.PrepareLayers();
            clean[which].push_back(std::all_of(layers.background(), layers.background() + 64 * 64,
                                               [&](Pixel p) { return p == colours[which]; }));
        }
    };
    std::thread red(prepareMany, 0);
    std::thread blue(prepareMany, 1);
    red.join();
    blue.join();
    for (int which = 0; which < 2; ++which) {
        EXPECT_EQ(20u, clean[which].size());
        EXPECT_EQ(clean[which].end(), std::find(clean[which].begin(), clean[which].end(), false))
            << "instance " << which;
    }
}

}  // namespace
}  // namespace qel
