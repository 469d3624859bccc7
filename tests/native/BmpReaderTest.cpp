/*
 * Checks a bitmap loader and a bounds-checked little-endian reader. Bitmaps are built in memory
 * with chosen depths, headers and padding, loaded into the process-wide picture store, and the
 * store is then compared with the pixels expected. The store is scribbled over before a load:
 * LoadPicture must clear it, while readPicture leaves the rest alone and reports the rows it
 * converted. Many pictures encode row and column in their pixels, so a flipped or shifted row
 * gives wrong values. Rows are converted from the bottom up, and a file that is cut short keeps
 * the rows finished before the cut.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ByteSource.h"
#include "platform/File.h"
#include "render/BmpReader.h"
#include "render/LittleEndianReader.h"
#include "render/PictureStore.h"
#include "tests/native/BmpBuilder.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

// Not zero, so storeNonZero counts pixels that a load should have cleared.
constexpr Pixel kScribble = 0x00777777;

// Store rows are kPictureColumns apart whatever the picture's width, so storeAt(0, width) is the
// first pixel to the right of a narrower picture.
Pixel storeAt(int32_t row, int32_t column) {
    return pictureStore[static_cast<size_t>(row) * kPictureColumns + column];
}

void scribbleStore() { std::fill(pictureStore, pictureStore + kPicturePixels, kScribble); }

size_t storeNonZero() {
    return static_cast<size_t>(std::count_if(pictureStore, pictureStore + kPicturePixels,
                                             [](Pixel p) { return p != 0; }));
}

// Loads the bytes as a picture file, with the store scribbled over first so that a load
// which skips the clearing shows.
bool loadBytes(const std::string& bytes) {
    TempDir dir;
    const std::string path = dir.write("picture.bmp", bytes);
    scribbleStore();
    // LoadPicture fills the shared store without taking this lock itself, so the caller holds it;
    // a std::mutex must not be locked twice by one thread.
    std::lock_guard<std::mutex> hold(pictureStoreLock);
    return LoadPicture(path.c_str());
}

TEST(LittleEndianReader, ReadsFieldsInsideTheSpanOnly) {
    const uint8_t bytes[] = {0x42, 0x4D, 0x78, 0x56, 0x34, 0x12, 0xFF};
    // A field that does not fit wholly inside the 7 bytes reads as 0. At offset 3 a u32 takes
    // bytes 3 to 6 and gives 0xFF123456.
    const LittleEndianReader in(bytes, sizeof bytes);
    struct Case {
        size_t offset;
        uint32_t u8, u16, u32;
    } cases[] = {
        {0, 0x42, 0x4D42, 0x5678'4D42},
        {2, 0x78, 0x5678, 0x1234'5678},
        {3, 0x56, 0x3456, 0xFF12'3456},
        {4, 0x34, 0x1234, 0},     // u32 would end one byte past the span
        {5, 0x12, 0xFF12, 0},
        {6, 0xFF, 0, 0},
        {7, 0, 0, 0},
        {SIZE_MAX, 0, 0, 0},      // no wrap-around of offset + count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.u8, in.u8(c.offset)) << c.offset;
        EXPECT_EQ(c.u16, in.u16(c.offset)) << c.offset;
        EXPECT_EQ(c.u32, in.u32(c.offset)) << c.offset;
    }
    // The temporary vector lives until the end of the full expression, so its data is still there
    // when i32 reads it.
    EXPECT_EQ(-1, LittleEndianReader(std::vector<uint8_t>(4, 0xFF).data(), 4).i32(0));
    EXPECT_TRUE(in.has(3, 4));
    EXPECT_FALSE(in.has(4, 4));
    // Added up in size_t, SIZE_MAX + 2 would wrap to 1 and seem to lie inside the span.
    EXPECT_FALSE(in.has(SIZE_MAX, 2));
}

// A picture of every depth: the value stored for (row, column) and the pixel it must give.
struct Depth {
    uint16_t bitCount;
    std::vector<Pixel> table;
    // Row 1, column 2 gives n = 7 + 6 + 1 = 14. At 16 bits its channels are 14, 70 % 32 = 6 and
    // 154 % 32 = 26, stored as 0x38DA. The 32- and 24-bit values keep their top byte 0, although
    // packRow writes 0xAB as the fourth byte of a 32-bit pixel, which the loader has to drop.
    uint32_t stored(int32_t row, int32_t column) const {
        const uint32_t n = static_cast<uint32_t>(row * 7 + column * 3 + 1);
        switch (bitCount) {
            case 16: return ((n % 32) << 10) | (((n * 5) % 32) << 5) | ((n * 11) % 32);
            case 8: return (n * 37) % 256;
            case 4: return n % 16;
            default: return (n * 0x00350B29u) & 0x00FFFFFFu;
        }
    }
    Pixel expected(int32_t row, int32_t column) const {
        const uint32_t v = stored(row, column);
        // Each 5-bit channel is multiplied by 8, so 31 becomes 248 and the word 0x38DA becomes
        // 0x7030D0.
        if (bitCount == 16)
            return (((v >> 10) & 31) * 8) << 16 | (((v >> 5) & 31) * 8) << 8 | (v & 31) * 8;
        // The stored indices span the full range of the depth, so the table must hold 256 or 16
        // entries.
        if (bitCount == 8 || bitCount == 4) return table[v];
        return v;
    }
};

// Entry 0 is 0x102030 and entry 1 is 0x112233. The step is odd, so entries stay distinct after the
// mask, and a wrong index gives a wrong colour.
std::vector<Pixel> distinctTable(size_t entries) {
    std::vector<Pixel> t;
    for (size_t i = 0; i < entries; ++i)
        t.push_back(static_cast<Pixel>((i * 0x00010203u + 0x00102030u) & 0x00FFFFFFu));
    return t;
}

TEST(LoadPicture, DecodesEveryDepthAndRowPadding) {
    // stride: bytes between stored rows; need: bytes of the last row that must arrive.
    struct Case {
        // Rows are padded to 4 bytes: at 24 bits, width 5 fills 15 bytes of a 16-byte stride, and
        // the last row needs only those 15. At 4 bits the padding must arrive too: width 9 fills 5
        // bytes, yet need is 8.
        uint16_t bitCount;
        int32_t width;
        size_t stride, need;
    } cases[] = {
        {32, 1, 4, 4},   {32, 2, 8, 8},   {32, 3, 12, 12}, {32, 5, 20, 20},
        {24, 1, 4, 3},   {24, 2, 8, 6},   {24, 3, 12, 9},  {24, 5, 16, 15},
        {16, 1, 4, 2},   {16, 2, 4, 4},   {16, 3, 8, 6},   {16, 5, 12, 10},
        {8, 1, 4, 1},    {8, 2, 4, 2},    {8, 3, 4, 3},    {8, 5, 8, 5},
        {4, 1, 4, 4},    {4, 2, 4, 4},    {4, 3, 4, 4},    {4, 5, 4, 4},  {4, 9, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bitCount << " bits, width " << c.width);
        Depth depth{c.bitCount, {}};
        if (c.bitCount == 8) depth.table = distinctTable(256);
        if (c.bitCount == 4) depth.table = distinctTable(16);

        BmpFile bmp;
        bmp.width = c.width;
        bmp.height = 2;
        bmp.bitCount = c.bitCount;
        bmp.table = depth.table;
        for (int32_t stored = 0; stored < 2; ++stored) {
            std::vector<uint32_t> values;
            // Stored row 0 is the bottom one, picture row 1, hence 1 - stored.
            for (int32_t x = 0; x < c.width; ++x) values.push_back(depth.stored(1 - stored, x));
            bmp.rows.push_back(packRow(c.bitCount, values, c.stride));
        }
        const std::string full = bmp.bytes();
        ASSERT_EQ(54 + depth.table.size() * 4 + 2 * c.stride, full.size());

        // Whole file, then the last row without the padding that is not read.
        const size_t rowsAt = 54 + depth.table.size() * 4;
        // For 24 bits and width 5 the lengths are 86 and 85 bytes; the cut further down leaves 84
        // and must fail.
        for (size_t length : {full.size(), rowsAt + c.stride + c.need}) {
            EXPECT_TRUE(loadBytes(full.substr(0, length))) << length;
            for (int32_t y = 0; y < 2; ++y)
                for (int32_t x = 0; x < c.width; ++x)
                    EXPECT_EQ(depth.expected(y, x), storeAt(y, x)) << y << "," << x;
            // The pixel right of the picture and the row below it must be cleared, holding neither
            // the scribble nor decoded padding.
            EXPECT_EQ(0u, storeAt(0, c.width));
            EXPECT_EQ(0u, storeAt(2, 0));
        }

        // One byte short in the top row: the bottom row, read first, stays.
        EXPECT_FALSE(loadBytes(full.substr(0, rowsAt + c.stride + c.need - 1)));
        // The row that is cut short stays black as a whole; it is not converted up to the cut.
        for (int32_t x = 0; x < c.width; ++x) {
            EXPECT_EQ(depth.expected(1, x), storeAt(1, x)) << x;
            EXPECT_EQ(0u, storeAt(0, x)) << x;
        }
    }
}

// Bit 15 is ignored, so 0xFFFF gives the same as 0x7FFF and 0x8000 gives black. 0x0421 has 1 in
// each channel and becomes 0x080808. Full white is 0xF8F8F8 because the low three bits of each
// byte stay 0.
TEST(LoadPicture, SixteenBitChannelsMoveToTheTopOfTheirBytes) {
    const std::vector<uint32_t> words = {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x8000, 0xFFFF, 0x0421};
    const Pixel expected[] = {0xF8F8F8, 0xF80000, 0x00F800, 0x0000F8, 0, 0xF8F8F8, 0x080808};
    BmpFile bmp;
    bmp.width = static_cast<int32_t>(words.size());
    bmp.bitCount = 16;
    bmp.rows = {packRow(16, words, 16)};
    ASSERT_TRUE(loadBytes(bmp.bytes()));
    for (size_t x = 0; x < words.size(); ++x)
        EXPECT_EQ(expected[x], storeAt(0, static_cast<int32_t>(x))) << std::hex << words[x];
}

TEST(LoadPicture, FourBitOddWidthLeavesThePaddingHalfUnused) {
    BmpFile bmp;
    bmp.width = 3;
    bmp.bitCount = 4;
    bmp.table = distinctTable(16);
    // The high half of a byte is the left pixel: 0x12 is 1, then 2. The length is passed because
    // the row holds zero bytes, where a plain C string would end.
    bmp.rows = {std::string("\x12\x3F\x00\x00", 4)};  // pixels 1, 2, 3; low half 15 is padding
    ASSERT_TRUE(loadBytes(bmp.bytes()));
    EXPECT_EQ(bmp.table[1], storeAt(0, 0));
    EXPECT_EQ(bmp.table[2], storeAt(0, 1));
    EXPECT_EQ(bmp.table[3], storeAt(0, 2));
    // Writing both halves of the last byte would put table entry 15 here.
    EXPECT_EQ(0u, storeAt(0, 3));
    EXPECT_EQ(3u, storeNonZero());
}

TEST(LoadPicture, EightBitTableWithFewerEntries) {
    // The table read takes 1,024 bytes from the table's start, pixel rows included; the
    // entries the file really holds come out right.
    BmpFile bmp;
    bmp.width = 4;
    bmp.height = 2;
    bmp.bitCount = 8;
    bmp.table = {0x00FF0000, 0x0000FF00, 0x000000FF};
    bmp.rows = {packRow(8, {2, 1, 0, 2}, 4), packRow(8, {0, 0, 1, 1}, 4)};
    // The file has 54 + 3 x 4 + 2 x 4 = 74 bytes, so the table read meets the end of the file
    // early. That must not fail the load, and the rows must still be read from offset 66.
    ASSERT_TRUE(loadBytes(bmp.bytes()));
    const Pixel top[] = {0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00};
    const Pixel bottom[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x0000FF};
    for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(top[x], storeAt(0, x)) << x;
        EXPECT_EQ(bottom[x], storeAt(1, x)) << x;
    }
}

TEST(LoadPicture, LongerInfoHeaderMovesTheColourTable) {
    BmpFile bmp;
    bmp.width = 2;
    bmp.bitCount = 8;
    // The table starts at 14 + 124 = 138, after the longer header, and the rows at 146.
    bmp.infoSize = 124;
    bmp.table = {0x00102030, 0x00405060};
    bmp.rows = {packRow(8, {1, 0}, 4)};
    ASSERT_TRUE(loadBytes(bmp.bytes()));
    EXPECT_EQ(0x405060u, storeAt(0, 0));  // from offset 54 it would be the filler 0xEEEEEE
    EXPECT_EQ(0x102030u, storeAt(0, 1));
}

TEST(LoadPicture, TableEntriesPastTheEndOfTheFileAreBlack) {
    // Rows first, then a table of two entries at the very end (the info header's length
    // puts it there): entries 2 and 3 are not in the file.
    BmpFile bmp;
    bmp.width = 4;
    bmp.bitCount = 8;
    bmp.offBits = 54;
    // Puts the table at 14 + 44 = 58, right behind the 4 row bytes at offset 54. The finished file
    // is 66 bytes long.
    bmp.infoSize = 44;
    std::string bytes = bmp.bytes();          // 54 header bytes and 4 filler bytes
    bytes.resize(54);
    bytes += packRow(8, {0, 1, 2, 3}, 4);     // the rows sit where the filler was
    // Entries are stored as blue, green, red, 0, so the first one reads 0x102030.
    bytes += std::string("\x30\x20\x10\x00\x60\x50\x40\x00", 8);
    // A load before it leaves a full table behind in whatever memory held it.
    BmpFile full;
    full.width = 4;
    full.bitCount = 8;
    full.table = std::vector<Pixel>(256, 0x00FFFFFF);
    full.rows = {packRow(8, {0, 1, 2, 3}, 4)};
    ASSERT_TRUE(loadBytes(full.bytes()));

    ASSERT_TRUE(loadBytes(bytes));
    EXPECT_EQ(0x102030u, storeAt(0, 0));
    EXPECT_EQ(0x405060u, storeAt(0, 1));
    // White here would mean that table entries from the earlier load had been used.
    EXPECT_EQ(0u, storeAt(0, 2));
    EXPECT_EQ(0u, storeAt(0, 3));
}

// A 24-bit 2 x 2 picture whose pixels are all non-zero.
BmpFile smallPicture() {
    BmpFile bmp;
    bmp.width = 2;
    bmp.height = 2;
    bmp.rows = {packRow(24, {1, 2}, 8), packRow(24, {3, 4}, 8)};
    return bmp;
}

TEST(LoadPicture, MalformedFilesLeaveTheStoreBlack) {
    // Each change is made to a fresh copy of the valid picture, so a case differs from a good file
    // only in what it names.
    auto with = [](auto change) {
        BmpFile bmp = smallPicture();
        change(bmp);
        return bmp.bytes();
    };
    const std::string good = smallPicture().bytes();
    // 54 header bytes and two rows of 8. The case whose rows start at offset 70 depends on this
    // length.
    ASSERT_EQ(70u, good.size());
    ASSERT_TRUE(loadBytes(good));
    // An 8-bit picture whose information header claims almost 4 GiB: its colour table lies
    // far past the end, so every entry, and every pixel, is black.
    BmpFile eightBit = smallPicture();
    eightBit.bitCount = 8;
    eightBit.table = distinctTable(256);
    eightBit.rows = {packRow(8, {1, 2}, 4), packRow(8, {3, 4}, 4)};
    std::string hugeInfo = eightBit.bytes();
    // Bytes 14 to 17 hold the information header's length. 0xFFFFFFF0 + 14 puts the table at
    // 0xFFFFFFFE, while the rows are still found through their own offset.
    hugeInfo.replace(14, 4, "\xF0\xFF\xFF\xFF", 4);
    std::string wrongMagic = good;
    wrongMagic[0] = 'M';
    wrongMagic[1] = 'B';
    struct Case {
        const char* what;
        std::string bytes;
        // True does not mean that anything is shown: height 0, a negative height and width 0 are
        // accepted and convert nothing. With height INT32_MAX the two rows in the file are the
        // picture's lowest, far below the store, so the load fails with the store still black.
        bool result;
    } cases[] = {
        {"empty file", "", false},
        {"header one byte short", good.substr(0, 53), false},
        {"file header only", good.substr(0, 14), false},
        {"wrong magic", wrongMagic, false},
        {"jpeg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(80, '\0'), false},
        {"run-length 8", with([](BmpFile& b) { b.compression = 1; }), false},
        {"bit fields", with([](BmpFile& b) { b.compression = 3; }), false},
        {"1 bit", with([](BmpFile& b) { b.bitCount = 1; }), false},
        {"2 bits", with([](BmpFile& b) { b.bitCount = 2; }), false},
        {"0 bits", with([](BmpFile& b) { b.bitCount = 0; }), false},
        {"15 bits", with([](BmpFile& b) { b.bitCount = 15; }), false},
        {"height 0", with([](BmpFile& b) { b.height = 0; }), true},
        {"top-down", with([](BmpFile& b) { b.height = -2; }), true},
        {"width 0", with([](BmpFile& b) { b.width = 0; }), true},
        {"negative width", with([](BmpFile& b) { b.width = -2; }), false},
        {"huge width", with([](BmpFile& b) { b.width = INT32_MAX; }), false},
        {"huge height", with([](BmpFile& b) { b.height = INT32_MAX; }), false},
        {"huge width and height", with([](BmpFile& b) { b.width = b.height = INT32_MAX; }), false},
        {"huge 32-bit width and height",
         with([](BmpFile& b) { b.bitCount = 32; b.width = b.height = INT32_MAX; }), false},
        {"rows far past the end", with([](BmpFile& b) { b.offBits = 0xFFFFFFF0; }), false},
        {"table past the end", hugeInfo, true},
        {"rows start at the end", with([](BmpFile& b) { b.offBits = 70; }), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, loadBytes(c.bytes)) << c.what;
        EXPECT_EQ(0u, storeNonZero()) << c.what;
    }

    // A name that cannot be opened gives false and a cleared store, not the exception that a
    // failing read gives.
    for (const char* path : {"", "no such picture.bmp"}) {
        scribbleStore();
        EXPECT_FALSE(LoadPicture(path)) << path;
        EXPECT_EQ(0u, storeNonZero()) << path;
    }
}

// A pixel that tells its picture row and column apart (11 bits each).
Pixel marker(int32_t row, int32_t column) {
    return (static_cast<Pixel>(row) << 11) | static_cast<Pixel>(column);
}

TEST(LoadPicture, WidePictureKeepsItsLeftColumns) {
    constexpr int32_t kWidth = 1700;
    constexpr size_t kStride = 5100;
    BmpFile bmp;
    bmp.width = kWidth;
    bmp.height = 2;
    for (int32_t stored = 0; stored < 2; ++stored) {
        std::vector<uint32_t> values;
        // One is added because marker(0, 0) is 0, which could not be told from a cleared pixel.
        for (int32_t x = 0; x < kWidth; ++x) values.push_back(marker(1 - stored, x) + 1);
        bmp.rows.push_back(packRow(24, values, kStride));
    }
    const std::string full = bmp.bytes();
    ASSERT_TRUE(loadBytes(full));
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < kPictureColumns; ++x)
            ASSERT_EQ(marker(y, x) + 1, storeAt(y, x)) << y << "," << x;
    EXPECT_EQ(0u, storeAt(2, 0));
    // The columns that do not fit must be dropped; spilling into the next store row would change
    // this count.
    EXPECT_EQ(2u * kPictureColumns, storeNonZero());

    // The top row ends inside its unshown columns: the file is still cut short.
    EXPECT_FALSE(loadBytes(full.substr(0, 54 + kStride + 3 * kWidth - 1)));
    EXPECT_EQ(marker(1, 0) + 1, storeAt(1, 0));
    // Black even though each column that would show is in the file.
    EXPECT_EQ(0u, storeAt(0, 0));
    EXPECT_TRUE(loadBytes(full.substr(0, 54 + kStride + 3 * kWidth)));
}

TEST(LoadPicture, TallPictureKeepsItsTopRows) {
    constexpr int32_t kHeight = 1300;
    BmpFile bmp;
    bmp.width = 1;
    bmp.height = kHeight;
    bmp.bitCount = 32;
    // The file begins with the lowest rows, so the loader has to pass over the first kHeight -
    // kPictureRows of them before one lands in the store. Picture row 0 is stored last.
    for (int32_t stored = 0; stored < kHeight; ++stored)
        bmp.rows.push_back(packRow(32, {marker(kHeight - 1 - stored, 0) + 1}, 4));
    ASSERT_TRUE(loadBytes(bmp.bytes()));
    for (int32_t y = 0; y < kPictureRows; ++y)
        ASSERT_EQ(marker(y, 0) + 1, storeAt(y, 0)) << y;
    EXPECT_EQ(static_cast<size_t>(kPictureRows), storeNonZero());
}

// A picture of width x height 24-bit marker pixels (each one 1 above its marker).
BmpFile markerPicture(int32_t width, int32_t height) {
    BmpFile bmp;
    bmp.width = width;
    bmp.height = height;
    // Three bytes per pixel rounded up to a multiple of 4: width 1 gives 4, width 3 gives 12 and
    // width 1605 gives 4816.
    const size_t stride = (3 * static_cast<size_t>(width) + 3) / 4 * 4;
    for (int32_t stored = 0; stored < height; ++stored) {
        std::vector<uint32_t> values;
        for (int32_t x = 0; x < width; ++x) values.push_back(marker(height - 1 - stored, x) + 1);
        bmp.rows.push_back(packRow(24, values, stride));
    }
    return bmp;
}

TEST(ReadPicture, FromMemoryReportsTheRowsItConvertedAndClearsNothing) {
    const std::string small = markerPicture(3, 4).bytes();   // rows 12 bytes apart
    const std::string tall = markerPicture(1, 1290).bytes();  // rows 4 bytes apart
    const std::string wide = markerPicture(1605, 2).bytes();
    BmpFile topDown = markerPicture(3, 2);
    topDown.height = -2;
    struct Case {
        const char* name;
        std::string bytes;
        bool complete;
        // The values are top, count and columns. Of the 4-row picture cut in its third stored row,
        // the two whole rows are picture rows 3 and 2, so top is 2 and count 2. With no whole row,
        // top is 4, one past the last row, and count is 0.
        ConvertedRows rows;
    } cases[] = {
        {"whole", small, true, {0, 4, 3}},
        {"cut inside the third stored row", small.substr(0, 54 + 2 * 12 + 8), false, {2, 2, 3}},
        {"cut inside the first stored row", small.substr(0, 54 + 5), false, {4, 0, 3}},
        {"taller than the store", tall, true, {0, kPictureRows, 1}},
        {"wider than the store", wide, true, {0, 2, kPictureColumns}},
        {"top-down", topDown.bytes(), true, {0, 0, 0}},
        {"no bitmap", std::string(60, 'x'), false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scribbleStore();
        std::lock_guard<std::mutex> hold(pictureStoreLock);
        MemoryBytes source(c.bytes.data(), c.bytes.size());
        // Starting from -1 shows that readPicture sets all three fields, also when it refuses the
        // file.
        ConvertedRows rows{-1, -1, -1};
        EXPECT_EQ(c.complete, readPicture(source, rows));
        EXPECT_EQ(c.rows.top, rows.top);
        EXPECT_EQ(c.rows.count, rows.count);
        EXPECT_EQ(c.rows.columns, rows.columns);
        size_t written = 0;
        for (int32_t y = 0; y < kPictureRows; ++y)
            for (int32_t x = 0; x < kPictureColumns; ++x) {
                // The reported rectangle splits the store: outside it the scribble must survive,
                // inside it each pixel must be the converted one.
                const bool inside = y >= rows.top && y < rows.top + rows.count && x < rows.columns;
                const Pixel p = storeAt(y, x);
                if (!inside) {
                    ASSERT_EQ(kScribble, p) << y << "," << x;
                } else {
                    ASSERT_EQ(marker(y, x) + 1, p) << y << "," << x;
                    ++written;
                }
            }
        // Only pixels inside the store are counted, so a reported rectangle that reached beyond it
        // would not match.
        EXPECT_EQ(static_cast<size_t>(rows.count) * static_cast<size_t>(rows.columns), written);
    }
}

TEST(LoadPicture, OperatingSystemReadFailureThrowsAndClosesTheFile) {
    // Reading this process's memory at offset 0 fails in the kernel (nothing is mapped
    // there), which is an operating-system failure rather than an end of file.
    auto openFiles = [] {
        // Listing the folder opens a descriptor of its own, but it does so in both counts, so they
        // can still be compared.
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator());
    };
    const auto before = openFiles();
    EXPECT_THROW(LoadPicture("/proc/self/mem"), FileError);
    EXPECT_EQ(before, openFiles());
}

}  // namespace
}  // namespace qel
