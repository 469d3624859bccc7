// Any bytes as the text file. The first bytes choose the line mode (the word-wrap modes
// among them), the effect, the sizes, the line space, the title band, the code page (one
// without lead bytes, 932 or 936) and the measuring width; the rest is the text. Pages are
// laid out until the text ends (or a cap is reached, or a page repeats the one before it
// from the same state), and the layout's limits are checked
// after every page. Every input is laid out twice, measuring each prefix on its own and
// with the measurer's prefix widths, and both must give the same pages.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/TextPlugin.h"
#include "fuzz/ScratchFolder.h"
#include "plugin/ParamTable.h"
#include "render/FixedWidthMeasurer.h"
#include "render/PageBuilder.h"
#include "tests/native/CodePages.h"

namespace {

using namespace qel;

class FuzzServices : public PlatformServices {
public:
    uint32_t tickCount() override { return 0; }
    void sleep(uint32_t) override {}
    std::unique_ptr<TextMeasurer> createMeasurer() override {
        auto measurer = std::make_unique<FixedWidthMeasurer>(pixelsPerByte);
        measurer->offerPrefixWidths = offerPrefixWidths;
        return measurer;
    }
    bool isLeadByte(uint8_t b) override { return codePage->isLeadByte(b); }
    std::string ansiCharacter(uint32_t point) override { return codePage->encode(point); }
    void renderPage(const PageToRender&) override {}
    void presentFrame(void*, const BitmapInfoHeader&, const Pixel*, int32_t, int32_t, int32_t,
                      int32_t) override {}
    int32_t pixelsPerByte = 8;
    bool offerPrefixWidths = false;
    const test::CodePage* codePage = nullptr;
};

// What a laid-out page leaves behind, for comparing two layouts of one text.
struct PageSnapshot {
    int32_t lineCount, carryRows, pageTopOffset, firstLineExtent, moveLeftSteps;
    uint32_t readPosition;
    std::string lines;  // y, size, colours and bytes of every entry of the page
    bool operator==(const PageSnapshot& o) const {
        return lineCount == o.lineCount && carryRows == o.carryRows &&
               pageTopOffset == o.pageTopOffset && firstLineExtent == o.firstLineExtent &&
               moveLeftSteps == o.moveLeftSteps && readPosition == o.readPosition && lines == o.lines;
    }
};

constexpr size_t kHeaderBytes = 11;
constexpr int kMaxPages = 64;

void check(bool condition) {
    if (!condition) std::abort();
}

// The text file of this fuzzing process, removed when the process ends.
class TextFile {
public:
    TextFile()
        : path((std::filesystem::path(scratchFolder()) /
                ("qel_layout_fuzz_" + std::to_string(::getpid()) + ".txt"))
                   .string()) {}
    ~TextFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    const std::string path;
};

const std::string& textPath() {
    static const TextFile file;
    return file.path;
}

int8_t signedByte(uint8_t b) { return static_cast<int8_t>(b); }

std::vector<PageSnapshot> layOut(const uint8_t* data, size_t size, bool offerPrefixWidths) {
    FuzzServices services;
    services.pixelsPerByte = data[6] % 32;  // 0: half the font height
    services.offerPrefixWidths = offerPrefixWidths;
    services.codePage =
        &test::CodePage::get(static_cast<test::CodePage::Id>((data[4] >> 1) % 3));
    TextPlugin plugin(services);
    plugin.TurnLineMode = signedByte(data[0]) % 6;
    plugin.TransitionIn = data[1] % 11;
    plugin.TextFontSize = signedByte(data[2]);
    plugin.TextLineSpace = signedByte(data[3]);
    plugin.DispTitleFlag = data[4] & 1;
    plugin.TitleHeight = signedByte(data[5]) * 4;
    plugin.displayWidth = ((data[7] << 8) | data[8]) % 2048;
    plugin.displayHeight = ((data[9] << 8) | data[10]) % 2048;
    setParamValue(plugin, QEL_PARAM_TEXT_FILE_NAME, textPath().c_str());

    const uint32_t fileSize = static_cast<uint32_t>(size - kHeaderBytes);
    std::vector<PageSnapshot> pages;
    plugin.TExtDataProcess(1);
    uint32_t position = 0;
    // What the next page is laid out from; when a page leaves it as it found it, every
    // further page would be the same one again (a character wider than the display).
    auto layoutState = [&plugin] {
        const PageCursor& c = plugin.cursor;
        return std::to_string(plugin.readPosition) + ' ' + std::to_string(c.carryRows) + ' ' +
               std::to_string(c.currentFontSize) + ' ' + std::to_string(c.currentTextColor) +
               ' ' + std::to_string(c.lineContinues);
    };
    std::string before = layoutState();
    for (int page = 0; page < kMaxPages && plugin.TExtDataProcess(0); ++page) {
        check(plugin.cursor.lineCount >= 0 && plugin.cursor.lineCount <= kLineTableSize);
        check(plugin.cursor.carryRows >= 0 && plugin.cursor.carryRows <= kMaxCarryRows);
        check(plugin.cursor.pageTopOffset >= 0 && plugin.cursor.pageTopOffset <= kMaxCarryRows);
        check(plugin.readPosition >= position && plugin.readPosition <= fileSize);
        position = plugin.readPosition;
        PageSnapshot snapshot{plugin.cursor.lineCount, plugin.cursor.carryRows, plugin.cursor.pageTopOffset,
                              plugin.cursor.firstLineExtent, plugin.cursor.moveLeftSteps,
                              plugin.readPosition, {}};
        for (int i = 0; i < plugin.cursor.lineCount; ++i) {
            const TextLine& line = plugin.cursor.lineTable[i];
            const std::string& text = line.text;
            check(text.size() <= kMaxLineBytes);
            check(text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
            check(text.empty() || text[0] != '_');  // control lines are never placed
            // Alignment moves a line right, never past the display's edge.
            check(line.x >= 0 && line.x <= std::max(plugin.displayWidth, 0));
            snapshot.lines += std::to_string(line.x) + ' ' + std::to_string(line.y) + ' ' +
                              std::to_string(line.fontSize) +
                              ' ' + std::to_string(line.textColor) + ' ' + text + '\n';
        }
        for (int i = plugin.cursor.lineCount; i < kLineTableSize; ++i)
            check(plugin.cursor.lineTable[i].y == -1 && plugin.cursor.lineTable[i].text.empty());
        check(plugin.cursor.currentFontSize == plugin.TextFontSize.load() ||
              (plugin.cursor.currentFontSize >= 6 && plugin.cursor.currentFontSize <= 128));
        pages.push_back(std::move(snapshot));
        const std::string after = layoutState();
        if (after == before) break;
        before = after;
    }
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty text file reads as a text being saved, which the page read waits half a
    // second for; the layout tests cover it, and here it would only make the target slow.
    if (size <= kHeaderBytes) return 0;
    {
        std::ofstream out(textPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + kHeaderBytes),
                  static_cast<std::streamsize>(size - kHeaderBytes));
    }
    check(layOut(data, size, false) == layOut(data, size, true));
    return 0;
}
