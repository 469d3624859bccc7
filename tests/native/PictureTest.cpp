// Background pictures as an operator meets them: check --picture gives the reason a picture
// cannot be used and the command that mends it; qeltool picture makes PNG, JPEG, GIF and
// BMP files into the BMP the plug-in reads, fitted to the display when its size is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/TextFileCheck.h"
#include "platform/ByteSource.h"
#include "render/BmpReader.h"
#include "render/PictureStore.h"
#include "tests/native/BmpBuilder.h"
#include "tests/native/PictureFixtures.h"
#include "tests/native/RunProgram.h"
#include "tests/native/TempDir.h"

namespace qel {
namespace {

// Writes a text and the companion file that matches it: QTIM, then the check value of the whole
// text, high byte first. With the pair in order, check has no warning to give about the text, so
// any warning in its output concerns the picture.
std::string textWithCompanion(const TempDir& dir) {
    const std::string text = "Hello\r\n";
    const uint16_t crc = BlockCheck(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int16_t>(text.size()), 1);
    dir.write("t.txt.Tim", std::string("QTIM") + static_cast<char>(crc >> 8) + static_cast<char>(crc & 0xFF));
    return dir.write("t.txt", text);
}

// Builds a bitmap two pixels wide with the header fields asked for, including ones the plug-in's
// reader does not take. Up to 8 bits, each row holds the indices 0 and 1, which the table makes
// red and blue.
BmpFile bmpOf(uint16_t bitCount, uint32_t compression, int32_t height = 2) {
    BmpFile f;
    f.width = 2;
    f.height = height;
    f.bitCount = bitCount;
    f.compression = compression;
    if (bitCount <= 8) f.table = {0x00FF0000, 0x000000FF};
    // Rows are padded to a multiple of four bytes: 24 bits x 2 pixels are 6 bytes, which become 8.
    const size_t stride = bitCount == 1 ? 4 : (static_cast<size_t>(bitCount) * 2 / 8 + 3) / 4 * 4;
    // A negative height still needs its rows, so they are counted by its absolute value while the
    // header field keeps the sign.
    for (int32_t r = 0; r < (height < 0 ? -height : height); ++r)
        f.rows.push_back(bitCount == 1 ? std::string("\x40\0\0\0", 4)
                                       : packRow(bitCount, {bitCount <= 8 ? 0u : 0x00FF0000u, 1u}, stride));
    return f;
}

// Every case runs check on a good text with a different background. The expected line may be just
// the beginning of the warning, as it is searched for in the output and not compared whole. The
// exit code stays 0 throughout, since a picture that cannot be used costs only the background.
TEST(PictureCheck, EachReasonAPictureCannotBeUsedHasItsLine) {
    struct Case {
        const char* name;
        std::string bytes;   // empty: no file; "/": a folder
        const char* line;    // the warning, after the path; empty: none
        bool namesCommand;   // the line ends with the qeltool picture command
    };
    // The usable bitmap also serves the two cut cases: its first 30 bytes end inside the 54 bytes
    // of headers, and leaving off the last 3 bytes cuts only pixel rows.
    const std::string good = bmpOf(24, 0).bytes();
    const Case cases[] = {
        {"usable", good, "", false},
        {"missing", "", " cannot be opened: there is no such file; the background shows black: give the path of a BMP picture in \"BgFileName\"", false},
        {"folder", "/", " cannot be opened: it is a folder, not a file; the background shows black", false},
        {"PNG", pngBytes(twoColourPicture(4, 2)), " is a PNG picture, and the plug-in reads only BMP files, so the background shows black: make a BMP of it with: qeltool picture ", true},
        {"JPEG", jpegBytes(twoColourPicture(8, 8)), " is a JPEG picture, and the plug-in reads only BMP files", true},
        {"GIF", gifBytes(twoColourPicture(4, 2)), " is a GIF picture, and the plug-in reads only BMP files", true},
        {"no picture", "Hello, world", " is no BMP picture (it does not begin with \"BM\"), so the background shows black", true},
        {"run-length", bmpOf(8, 1).bytes(), " is run-length compressed (8 bits), which the plug-in's reader does not take, so the background shows black: make a BMP it takes with: qeltool picture ", true},
        {"bit fields", bmpOf(16, 3).bytes(), " stores its colours in bit fields, which the plug-in's reader does not take", true},
        {"one bit", bmpOf(1, 0).bytes(), " has 1 bit per pixel, and the plug-in's reader takes only 4, 8, 16, 24 and 32", true},
        {"top down", bmpOf(24, 0, -2).bytes(), " is stored top down (its height is negative), which the plug-in's reader does not draw", true},
        {"headers cut", good.substr(0, 30), " is cut short: its headers end after 30 of 54 bytes", true},
        {"rows cut", good.substr(0, good.size() - 3), " is cut short: its pixel rows end before the picture does, so only the rows before the cut show and the rest is black", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string text = textWithCompanion(dir);
        // The name is the same whatever the bytes are, so a BMP called back.png shows that check
        // goes by the content. It also lets the suggested command be seen changing the ending to
        // .bmp.
        const std::string picture = dir.path("back.png");
        if (c.bytes == "/")
            std::filesystem::create_directory(picture);
        else if (!c.bytes.empty())
            dir.write("back.png", c.bytes);
        const Ran r = run("qeltool check \"" + text + "\" --picture \"" + picture + "\"");
        EXPECT_EQ(0, r.code) << "a background does not stop the text\n" << r.output;
        if (!*c.line) {
            EXPECT_EQ(std::string::npos, r.output.find("warning")) << r.output;
            continue;
        }
        EXPECT_NE(std::string::npos, r.output.find("warning: " + picture + c.line)) << r.output;
        if (c.namesCommand) {
            // W and H are expected as letters, for the operator to replace with the display's
            // size. The line break at the end of the searched text makes sure that nothing follows
            // the command.
            EXPECT_NE(std::string::npos, r.output.find("qeltool picture " + picture + " " + dir.path("back.bmp") + " --width W --height H\n"))
                << r.output;
        }
    }
}

// The BMP as the plug-in reads it: its pixels, 0x00RRGGBB, rows top-down.
struct ReadBack {
    bool whole = false;
    int32_t width = 0;
    int32_t height = 0;
    // Rows in the store lie kPictureColumns apart whatever the picture's width is. The pixels are
    // read from the shared store and not from this object, so the lock must still be held when
    // this is called, and a later read replaces what it returns.
    Pixel at(int x, int y) const { return pictureStore[static_cast<size_t>(y) * kPictureColumns + x]; }
};

// Loads a BMP into the shared picture store and returns its size. The lock goes out through hold,
// because the caller looks at the pixels after this function has returned. hold must not already
// own the store's lock: the new lock is taken before the old one would be released.
ReadBack readWithThePlugInsReader(const std::string& bytes, std::unique_lock<std::mutex>& hold) {
    hold = std::unique_lock<std::mutex>(pictureStoreLock);
    ReadBack back;
    MemoryBytes source(bytes.data(), bytes.size());
    ConvertedRows rows;
    back.whole = readPicture(source, rows);
    back.width = rows.columns;
    back.height = rows.count;
    return back;
}

// Compares red, green and blue separately and ignores the top byte. The tolerance itself is still
// accepted: with 24, a red of 231 passes for 255 and 230 does not.
bool near(Pixel p, Pixel want, int tolerance) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((p >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
        if (a - b > tolerance || b - a > tolerance) return false;
    }
    return true;
}

// Converts each format without a size, so the picture must keep its own, and then reads the result
// with the plug-in's reader. The lossless formats must give exact colours.
TEST(PictureCommand, MakesEachFormatIntoABmpThePlugInReads) {
    const qeltool::RgbImage picture = twoColourPicture(16, 8);
    BmpFile indexed = bmpOf(8, 0);  // 2 x 2, left red, right blue
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        int tolerance;  // JPEG is lossy
    };
    const Case cases[] = {
        {"PNG", pngBytes(picture), 16, 8, 0},
        {"JPEG", jpegBytes(picture), 16, 8, 24},
        {"GIF", gifBytes(picture), 16, 8, 0},
        {"8-bit BMP", indexed.bytes(), 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The ending .pic names no format, so the command has to recognise it from the content.
        const std::string in = dir.write("in.pic", c.bytes);
        const Ran r = run("qeltool picture \"" + in + "\" \"" + dir.path("out.bmp") + "\"");
        ASSERT_EQ(0, r.code) << r.output;
        // The message names only the format, so for "8-bit BMP" the first six characters are
        // dropped and "BMP" is left.
        EXPECT_NE(std::string::npos, r.output.find(": " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                                                   " pixels, a 24-bit BMP, from the " + std::string(c.name).substr(c.name[0] == '8' ? 6 : 0)))
            << r.output;
        const std::string out = dir.read("out.bmp");
        // The file header takes 14 bytes, so the information header begins with its own size at
        // offset 14 and has the bit count 14 bytes further on, at 28. Both are stored low byte
        // first, so the first byte is enough for such small values.
        EXPECT_EQ(24, static_cast<uint8_t>(out[28])) << "24 bits per pixel";
        EXPECT_EQ(40, static_cast<uint8_t>(out[14])) << "the 40-byte information header";
        // Declared inside the loop, so the lock is also given back when an ASSERT leaves the test
        // early.
        std::unique_lock<std::mutex> hold;
        const ReadBack back = readWithThePlugInsReader(out, hold);
        ASSERT_TRUE(back.whole);
        ASSERT_EQ(c.width, back.width);
        ASSERT_EQ(c.height, back.height);
        // Opposite corners are compared, one in the red half and one in the blue.
        EXPECT_TRUE(near(back.at(0, 0), 0xFF0000, c.tolerance)) << std::hex << back.at(0, 0);
        EXPECT_TRUE(near(back.at(c.width - 1, c.height - 1), 0x0000FF, c.tolerance)) << std::hex << back.at(c.width - 1, c.height - 1);
        // And check has nothing to say about it.
        const std::string text = textWithCompanion(dir);
        // The last pixel has been compared, so the store is free again from here on; a call of
        // back.at belongs above this line.
        hold.unlock();
        const Ran checked = run("qeltool check \"" + text + "\" --picture \"" + dir.path("out.bmp") + "\"");
        EXPECT_EQ(std::string::npos, checked.output.find("warning")) << checked.output;
    }
}

// The scale is the smaller of 40 / 16 = 2.5 and 40 / 8 = 5, so the whole picture fits. Its 20 rows
// leave 20 over, 10 for each band, and the picture covers rows 10 to 29.
TEST(PictureCommand, FitsTheDisplayWholeAndCentred) {
    TempDir dir;
    // 16 x 8 into 40 x 40: scaled to 40 x 20, with black bands of 10 rows above and below.
    const std::string in = dir.write("wide.png", pngBytes(twoColourPicture(16, 8)));
    const Ran r = run("qeltool picture \"" + in + "\" \"" + dir.path("out.bmp") + "\" --width 40 --height 40");
    ASSERT_EQ(0, r.code) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("40 x 40 pixels, a 24-bit BMP, from the PNG " + in + " of 16 x 8, fitted whole and centred"))
        << r.output;
    std::unique_lock<std::mutex> hold;
    const ReadBack back = readWithThePlugInsReader(dir.read("out.bmp"), hold);
    ASSERT_TRUE(back.whole);
    ASSERT_EQ(40, back.width);
    ASSERT_EQ(40, back.height);
    EXPECT_EQ(0u, back.at(20, 5)) << "the band above";
    EXPECT_EQ(0u, back.at(20, 34)) << "the band below";
    // Columns 2 and 37 lie far from the seam between the colours at column 20, where scaling may
    // mix them. The small tolerance allows for rounding in the scaling.
    EXPECT_TRUE(near(back.at(2, 20), 0xFF0000, 8)) << std::hex << back.at(2, 20);
    EXPECT_TRUE(near(back.at(37, 20), 0x0000FF, 8)) << std::hex << back.at(37, 20);
    // Rows 10 and 29 are the picture's outermost rows, so a band one row too wide on either side
    // would show black here.
    EXPECT_TRUE(near(back.at(0, 10), 0xFF0000, 8)) << "the picture's first row" << std::hex << back.at(0, 10);
    EXPECT_TRUE(near(back.at(39, 29), 0x0000FF, 8)) << "its last row" << std::hex << back.at(39, 29);
}

// Each failure must give one line that says what to do next. Code 1 stands for a file that cannot
// be read or written, code 2 for arguments that make no usable command.
TEST(PictureCommand, WhatItCannotUseIsOneLine) {
    TempDir dir;
    const std::string text = dir.write("notes.txt", "Hello");
    const std::string png = dir.write("p.png", pngBytes(twoColourPicture(4, 4)));
    // 40 bytes hold the PNG signature (8) and the whole header chunk (25) but only the start of
    // the next chunk. The file is therefore recognised as PNG and fails in decoding.
    const std::string broken = dir.write("broken.png", pngBytes(twoColourPicture(4, 4)).substr(0, 40));
    struct Case {
        std::string arguments;
        int code;
        std::string line;
    };
    // The line for the broken PNG stops at the bracket, since the words after it are the decoder's
    // reason, which is not checked here.
    const Case cases[] = {
        {"\"" + text + "\" out.bmp", 1, "qeltool picture: " + text + " is no PNG, JPEG, GIF or BMP picture: save it as one of those and retry\n"},
        {"\"" + dir.path("none.png") + "\" out.bmp", 1, "qeltool picture: " + dir.path("none.png") + " cannot be opened: there is no such file; give the path of the picture\n"},
        {"\"" + broken + "\" out.bmp", 1, "qeltool picture: " + broken + " cannot be read as a PNG picture ("},
        {"\"" + png + "\" \"" + dir.path("no/such/folder/out.bmp") + "\"", 1, "qeltool picture: cannot write " + dir.path("no/such/folder/out.bmp") + ": make the folder writable and retry\n"},
        {"\"" + png + "\" out.bmp --width 40", 2, "qeltool picture: give both --width and --height, the display's size, or neither\n"},
        {"\"" + png + "\" out.bmp --width 0 --height 5", 2, "qeltool picture: --width takes a number from 1 to 4096, not \"0\"\n"},
        {"\"" + png + "\"", 2, "qeltool picture: name the picture and the BMP to write, as in: qeltool picture logo.png logo.bmp --width 640 --height 200\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Ran r = run("qeltool picture " + c.arguments);
        EXPECT_EQ(c.code, r.code) << r.output;
        // Position 0 means that nothing is printed before the message, and the count of line
        // breaks below rules out further lines after it.
        EXPECT_EQ(0u, r.output.find(c.line)) << r.output;
        EXPECT_EQ(1, std::count(r.output.begin(), r.output.end(), '\n')) << r.output;
    }
}

}  // namespace
}  // namespace qel
