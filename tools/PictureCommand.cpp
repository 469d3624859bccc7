// qeltool picture: a PNG, JPEG, GIF or BMP made into the 24-bit BMP that the plug-in reads
// as its background, fitted to the display when its size is given.
#include <cstdio>

#include "render/PictureStore.h"
#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/ImageWriter.h"
#include "tools/PictureFile.h"
#include "tools/UserFile.h"

namespace qeltool {

// Settles the arguments first, then reads, recognises, decodes, fits and writes the picture. The
// first step that fails prints its reason to stderr and returns 1, so OUT is not touched until a
// whole picture has been decoded.
int pictureCommand(const Args& args) {
    std::string in, out;
    // 0 stands for "not given"; it cannot be typed, since the options below take 1 to 4096.
    long long width = 0, height = 0;
    CommandLine line("qeltool picture", "qeltool picture IN OUT.bmp [--width W --height H]",
                     "  Makes IN, a PNG, JPEG, GIF (its first frame) or BMP picture, into OUT, an\n"
                     "  uncompressed 24-bit BMP that the plug-in reads as its background (BgFileName).\n"
                     "  With --width and --height, the display's size, the picture is scaled to fit the\n"
                     "  display whole, its proportions kept, and centred on black.\n");
    // One text answers both too few and too many arguments.
    const std::string both = "name the picture and the BMP to write, as in: qeltool picture logo.png logo.bmp --width 640 --height 200";
    line.positional("IN", in, "the picture");
    line.positional("OUT", out, "the BMP to write");
    line.number("--width", width, 1, 4096, "a number from 1 to 4096", "the display's width in pixels");
    line.number("--height", height, 1, 4096, "a number from 1 to 4096", "the display's height in pixels");
    line.onExtraArgument([both](const std::string&) { return both; });
    if (const int code = line.parse(args); code >= 0) return code;
    // An empty OUT covers a missing IN as well, because the names are filled in order.
    if (out.empty()) return line.fail(both);
    // One side alone would leave the box to fit undefined, so a single size is turned down before
    // any file is read.
    if ((width == 0) != (height == 0)) return line.fail("give both --width and --height, the display's size, or neither");

    const UserFile file = readUserFile(in);
    if (file.trouble != UserFile::Trouble::None) {
        std::fprintf(stderr, "qeltool picture: %s\n", userFileTrouble(in, file, "give the path of the picture").c_str());
        return 1;
    }
    // The format comes from the file's bytes, not from its extension, so a PNG named logo.jpg is
    // still handled as a PNG.
    const PictureFormat format = pictureFormat(file.bytes);
    if (format == PictureFormat::Unknown) {
        std::fprintf(stderr, "qeltool picture: %s is no PNG, JPEG, GIF or BMP picture: save it as one of those and retry\n", in.c_str());
        return 1;
    }
    RgbImage picture;
    std::string error;
    if (!decodePicture(file.bytes, picture, error)) {
        std::fprintf(stderr, "qeltool picture: %s cannot be read as a %s picture (%s): save it again as a PNG and retry\n",
                     in.c_str(), formatName(format), error.c_str());
        return 1;
    }
    // Width alone decides here because the check above made sure that both sizes are given or
    // neither. The casts lose nothing, as both are at most 4096.
    const RgbImage made = width ? fitPicture(picture, static_cast<int>(width), static_cast<int>(height)) : picture;
    if (!writeBmp(out, made)) {
        std::fprintf(stderr, "qeltool picture: cannot write %s: make the folder writable and retry\n", out.c_str());
        return 1;
    }
    // Both sizes are printed, the written one first and then the source's, so the scaling can be
    // seen.
    std::printf("%s: %d x %d pixels, a 24-bit BMP, from the %s %s of %d x %d%s\n", out.c_str(), made.width, made.height,
                formatName(format), in.c_str(), picture.width, picture.height,
                width ? ", fitted whole and centred" : "");
    // Tested on the made picture, not the source, so a large picture that was fitted within the
    // limits draws no note. The note goes to stderr and the command still succeeds, since the BMP
    // is already written.
    if (made.width > qel::kPictureColumns || made.height > qel::kPictureRows)
        std::fprintf(stderr, "qeltool picture: note: the plug-in shows at most %d x %d pixels of a picture, from its top-left corner; give the display's size with --width and --height to fit it\n",
                     qel::kPictureColumns, qel::kPictureRows);
    return 0;
}

}  // namespace qeltool
