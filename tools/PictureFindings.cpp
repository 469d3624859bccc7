// The background picture as the plug-in will load it, and when it cannot, why and the one
// command that makes the file usable.
#include <mutex>
#include <string>

#include "platform/ByteSource.h"
#include "render/BmpReader.h"
#include "render/LittleEndianReader.h"
#include "render/PictureStore.h"
#include "tools/PictureFile.h"
#include "tools/TextFindings.h"
#include "tools/UserFile.h"

namespace qeltool {

namespace {

// 14 + 40 bytes. The fields that headerTrouble reads end at offset 33, well inside this size.
constexpr size_t kHeadersSize = 54;  // the file header and the 40-byte information header

// The picture's name with ".bmp" for its converted copy: logo.png -> logo.bmp, a BMP gets
// "-24" before its extension so that it is not written over.
std::string bmpName(const std::string& path) {
    // The last separator is needed to tell an extension from a dot in a folder's name:
    // "pics.v2/logo" has no extension and becomes "pics.v2/logo.bmp".
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    const std::string extension = stem.size() < path.size() ? path.substr(stem.size()) : "";
    // Setting bit 0x20 makes ASCII capitals small, so "LOGO.BMP" also counts and becomes
    // "LOGO-24.bmp". The length test comes first to keep the indexes valid.
    const bool isBmp = extension.size() == 4 && (extension[1] | 0x20) == 'b' && (extension[2] | 0x20) == 'm' &&
                       (extension[3] | 0x20) == 'p';
    return stem + (isBmp ? "-24.bmp" : ".bmp");
}

// What in the headers the plug-in's reader does not take, or empty.
std::string headerTrouble(const std::string& bytes) {
    const qel::LittleEndianReader h(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // Must come before the field reads below, which need complete headers.
    if (bytes.size() < kHeadersSize)
        return "is cut short: its headers end after " + std::to_string(bytes.size()) + " of 54 bytes";
    // Offsets count from the start of the file, 14 bytes before the information header: the
    // compression at 16 in that header is at 30 here, the depth at 14 is at 28.
    const uint32_t compression = h.u32(30);
    const uint16_t depth = h.u16(28);
    if (compression == 1 || compression == 2)
        return std::string("is run-length compressed (") + (compression == 1 ? "8" : "4") +
               " bits), which the plug-in's reader does not take";
    if (compression == 3 || compression == 6) return "stores its colours in bit fields, which the plug-in's reader does not take";
    if (compression == 4 || compression == 5)
        return std::string("holds a ") + (compression == 4 ? "JPEG" : "PNG") + " inside, which the plug-in's reader does not take";
    // Compression is judged before depth, and the first trouble found is the one reported. A BMP
    // with a PNG inside can give a depth of 0, and naming the PNG tells the operator more.
    if (compression != 0) return "is compressed (method " + std::to_string(compression) + "), which the plug-in's reader does not take";
    if (depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return "has " + std::to_string(depth) + (depth == 1 ? " bit" : " bits") +
               " per pixel, and the plug-in's reader takes only 4, 8, 16, 24 and 32";
    // Width and height are read as signed numbers; unsigned, a top-down picture would look like an
    // enormous one.
    if (h.i32(18) < 0) return "has a negative width in its header, which the plug-in's reader does not take";
    if (h.i32(22) < 0) return "is stored top down (its height is negative), which the plug-in's reader does not draw";
    if (h.i32(18) == 0 || h.i32(22) == 0) return "has no pixels (its width or height is 0)";
    return "";
}

}  // namespace

// Runs from the cheapest check to the full read and stops at the first trouble, so the list holds
// one finding at most. An empty list means that the file was read, has headers the reader takes
// and gave all its rows.
std::vector<Finding> checkPicture(const std::string& path, unsigned displayWidth, unsigned displayHeight) {
    std::vector<Finding> findings;
    auto warn = [&](const std::string& line) { findings.push_back({Finding::Kind::Warns, line}); };
    // Built once because several messages below end with it. For logo.png and a display of 640 x
    // 200 it converts to logo.bmp with those sizes; if either size is 0, the letters W and H stand
    // in for the operator to fill in.
    const std::string usable = "qeltool picture " + shellQuote(path) + " " + shellQuote(bmpName(path)) +
                               (displayWidth && displayHeight ? " --width " + std::to_string(displayWidth) + " --height " +
                                                                    std::to_string(displayHeight)
                                                              : std::string(" --width W --height H"));
    const UserFile file = readUserFile(path);
    if (file.trouble != UserFile::Trouble::None) {
        warn(userFileTrouble(path, file, "the background shows black: give the path of a BMP picture in \"BgFileName\""));
        return findings;
    }
    const PictureFormat format = pictureFormat(file.bytes);
    // Decided by the signature, so a PNG renamed to .bmp is reported as a PNG. The two messages
    // differ because an unknown file may be no picture at all.
    if (format != PictureFormat::Bmp) {
        warn(format == PictureFormat::Unknown
                 ? path + " is no BMP picture (it does not begin with \"BM\"), so the background shows black: "
                          "if it is a picture, make a BMP of it with: " + usable
                 : path + " is a " + formatName(format) + " picture, and the plug-in reads only BMP files, so the "
                          "background shows black: make a BMP of it with: " + usable);
        return findings;
    }
    // Comes before the full read so that an unsupported form gets its own reason and is not
    // reported as a cut file.
    const std::string trouble = headerTrouble(file.bytes);
    if (!trouble.empty()) {
        warn(path + " " + trouble + ", so the background shows black: make a BMP it takes with: " + usable);
        return findings;
    }
    bool whole = false;
    // An exception from the reader counts as an incomplete picture, so this check reports it
    // instead of passing it to the caller.
    try {
        // The lock covers the whole read and is released on leaving the block, also when an
        // exception is thrown.
        std::lock_guard<std::mutex> hold(qel::pictureStoreLock);
        qel::MemoryBytes bytes(file.bytes.data(), file.bytes.size());
        // The converted rows are thrown away; only whether the read came to its end matters here.
        qel::ConvertedRows rows;
        whole = qel::readPicture(bytes, rows);
    } catch (...) {
        whole = false;
    }
    // The headers have passed by now, so a failed read is put down to missing pixel rows.
    if (!whole)
        warn(path + " is cut short: its pixel rows end before the picture does, so only the rows before the cut show "
                    "and the rest is black: copy it again, or make it whole with: " + usable);
    return findings;
}

}  // namespace qeltool
