// qeltool preview: every page the plug-in would show, as PNG files and one contact sheet.
#include <cstdio>
#include <filesystem>

#include "tools/CommandLine.h"
#include "tools/Commands.h"
#include "tools/ContactSheet.h"
#include "tools/PageRun.h"
#include "tools/ImageWriter.h"
#include "tools/RunOptions.h"

namespace qeltool {

#ifdef _WIN32
namespace {

// Needs page.pixels to hold at least width * height values, row after row from the top. Each value
// carries red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and the casts drop what lies
// above: 0x00FF8000 becomes the bytes 255, 128, 0.
RgbImage toImage(const ShownPage& page, int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The cast comes before the multiplication, so the index is worked out in size_t and
            // not in int.
            const qel::Pixel p = page.pixels[static_cast<size_t>(y) * width + x];
            uint8_t* out = image.at(x, y);
            out[0] = static_cast<uint8_t>(p >> 16);
            out[1] = static_cast<uint8_t>(p >> 8);
            out[2] = static_cast<uint8_t>(p);
        }
    return image;
}

}  // namespace
#endif

// Writes each page as soon as it is converted and keeps its image, because the contact sheet is
// made from all of them at the end. Memory therefore grows with the page count, which --max-pages
// limits. The first file that cannot be written ends the command with 1, and the pages written
// before it stay.
int previewCommand(const Args& args) {
    CommandLine command("qeltool preview", "qeltool preview TEXT --out DIR [options]",
                        "  Renders every page the plug-in would show for TEXT with these settings into\n"
                        "  DIR/page-001.png ... and a numbered contact sheet DIR/pages.png, and prints the\n"
                        "  page count. The companion is not needed (qeltool check tells about it).\n");
    RunCommandLine line;
    if (const int code = parseRunCommandLine(command, args, true, false, line); code >= 0) return code;
#ifdef _WIN32
    for (const std::string& w : line.warnings) std::fprintf(stderr, "qeltool preview: warning: %s\n", w.c_str());
    std::error_code ec;
    // The result and ec go unread because create_directories also returns false for a folder that
    // already exists. The is_directory test below decides instead, and it also catches a plain
    // file of that name.
    std::filesystem::create_directories(line.outDir, ec);
    if (!std::filesystem::is_directory(line.outDir)) {
        std::fprintf(stderr, "qeltool preview: cannot make the folder %s: give a folder you may write to\n", line.outDir.c_str());
        return 1;
    }
    const RunResult run = runPages(line.settings);
    if (!run.error.empty()) {
        std::fprintf(stderr, "qeltool preview: %s\n", run.error.c_str());
        return 1;
    }
    std::vector<RgbImage> images;
    for (size_t i = 0; i < run.pages.size(); ++i) {
        images.push_back(toImage(run.pages[i], run.width, run.height));
        char name[32];
        // Numbers start at 1 and have at least three digits: index 0 gives page-001.png, index 999
        // gives page-1000.png. The buffer has room for the largest count --max-pages allows,
        // 100000.
        std::snprintf(name, sizeof name, "page-%03zu.png", i + 1);
        const std::string path = (std::filesystem::path(line.outDir) / name).string();
        if (!writePng(path, images.back())) {
            std::fprintf(stderr, "qeltool preview: cannot write %s: make the folder writable and retry\n", path.c_str());
            return 1;
        }
    }
    if (images.empty()) {
        std::fprintf(stderr, "qeltool preview: no page would show: the text is missing, empty or unreadable; see qeltool check\n");
        return 1;
    }
    const std::string sheet = (std::filesystem::path(line.outDir) / "pages.png").string();
    if (!writePng(sheet, makeContactSheet(images))) {
        std::fprintf(stderr, "qeltool preview: cannot write %s: make the folder writable and retry\n", sheet.c_str());
        return 1;
    }
    std::printf("%zu pages%s; contact sheet %s\n", images.size(),
                run.reachedEnd ? "" : " (stopped there, the limit; --max-pages N for more)", sheet.c_str());
    return 0;
#else
    return 2;  // natively the command line has said where to go
#endif
}

}  // namespace qeltool
