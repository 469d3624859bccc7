// Any bytes as a text, laid out from memory. The first bytes choose the line mode (the
// word-wrap modes among them), the effect, the sizes, the line space, the title band, the
// code page (one without lead bytes, 932 or 936), the encoding (the code page's, UTF-8 or
// UTF-16LE; a mark at the text's start is passed over as the playback does) and the
// measuring width; the rest is the text. The lines of a Unicode text must be well-formed
// UTF-8. Pages are laid out as the playback lays out its file: each from the read position on,
// as many bytes as a page reads, until the text ends (or a cap is reached, or a page repeats
// the one before it from the same state), and the layout's limits are checked after every
// page. Every input is laid out twice, measuring each prefix on its own and with the
// measurer's prefix widths, and both must give the same pages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/FixedWidthMeasurer.h"
#include "render/PageBuilder.h"
#include "render/PageText.h"
#include "render/UnicodeDecoder.h"
#include "render/Utf8LineMeasurer.h"
#include "tests/native/CodePages.h"
#include "transitions/Effects.h"

namespace {

using namespace qel;

// What a laid-out page leaves behind, for comparing two layouts of one text.
struct PageSnapshot {
    int32_t lineCount, carryRows, pageTopOffset, firstLineExtent, moveLeftSteps;
    size_t readPosition;
    std::string lines;  // y, size, colours and bytes of every entry of the page
    bool operator==(const PageSnapshot& o) const {
        return lineCount == o.lineCount && carryRows == o.carryRows &&
               pageTopOffset == o.pageTopOffset && firstLineExtent == o.firstLineExtent &&
               moveLeftSteps == o.moveLeftSteps && readPosition == o.readPosition &&
               lines == o.lines;
    }
};

constexpr size_t kHeaderBytes = 11;
constexpr int kMaxPages = 64;

void check(bool condition) {
    if (!condition) std::abort();
}

int8_t signedByte(uint8_t b) { return static_cast<int8_t>(b); }

std::vector<PageSnapshot> layOut(const uint8_t* data, const std::string& text,
                                 bool offerPrefixWidths) {
    FixedWidthMeasurer bytesMeasurer(data[6] % 32);  // 0: half the font height
    bytesMeasurer.offerPrefixWidths = offerPrefixWidths;
    auto wide = std::make_unique<FixedWidthWideMeasurer>(data[6] % 32);
    wide->offerPrefixWidths = offerPrefixWidths;
    Utf8LineMeasurer utf8Measurer(std::move(wide));
    PageSettings settings;
    const TextEncoding encodings[] = {TextEncoding::CodePage, TextEncoding::CodePage,
                                      TextEncoding::Utf8, TextEncoding::Utf16LE};
    settings.encoding = encodings[(data[4] >> 3) % 4];
    const bool unicode = settings.encoding != TextEncoding::CodePage;
    settings.codePageForm = [](char32_t point) {
        return point < 0x80 ? CodePageForm::OneByte : point % 3 == 0 ? CodePageForm::TwoBytes
                                                                    : CodePageForm::None;
    };
    TextMeasurer& measurer = unicode ? static_cast<TextMeasurer&>(utf8Measurer) : bytesMeasurer;
    settings.mode = lineModeOf(signedByte(data[0]) % 6);
    settings.splitLastLine = effectTraits(data[1] % 11).splitsLastLine;
    settings.lineSpace = signedByte(data[3]);
    settings.top = data[4] & 1 ? signedByte(data[5]) * 4 : 0;
    settings.displayWidth = ((data[7] << 8) | data[8]) % 2048;
    settings.displayHeight = ((data[9] << 8) | data[10]) % 2048;
    settings.codePage = &test::textCodePage(static_cast<test::CodePage::Id>((data[4] >> 1) % 3));

    PageCursor cursor;
    cursor.currentFontSize = signedByte(data[2]);
    const int32_t startSize = cursor.currentFontSize;
    std::vector<PageSnapshot> pages;
    size_t position = 0;
    // What the next page is laid out from; when a page leaves it as it found it, every
    // further page would be the same one again (a character wider than the display).
    auto layoutState = [&] {
        return std::to_string(position) + ' ' + std::to_string(cursor.carryRows) + ' ' +
               std::to_string(cursor.currentFontSize) + ' ' +
               std::to_string(cursor.currentTextColor) + ' ' + std::to_string(cursor.lineContinues);
    };
    std::string before = layoutState();
    for (int page = 0; page < kMaxPages && position < text.size(); ++page) {
        cursor.lineCount = 0;
        resetLineTable(cursor);
        measurer.selectFont(cursor.currentFont, cursor.currentFontSize);
        cursor.pageTopOffset = cursor.carryRows;
        const std::string pageText =
            text.substr(position, static_cast<size_t>(pageTextLength(text.size() - position)));
        settings.textStart = position == 0 && unicode
                                 ? detectEncodingMark(pageText.data(), pageText.size()).length
                                 : 0;
        const size_t consumed = layOutPage(cursor, pageText, &measurer, settings);
        check(consumed <= pageText.size());
        position += consumed;

        check(cursor.lineCount >= 0 && cursor.lineCount <= kLineTableSize);
        check(cursor.carryRows >= 0 && cursor.carryRows <= kMaxCarryRows);
        check(cursor.pageTopOffset >= 0 && cursor.pageTopOffset <= kMaxCarryRows);
        PageSnapshot snapshot{cursor.lineCount,       cursor.carryRows,     cursor.pageTopOffset,
                              cursor.firstLineExtent, cursor.moveLeftSteps, position,
                              {}};
        for (int i = 0; i < cursor.lineCount; ++i) {
            const TextLine& line = cursor.lineTable[i];
            check(line.text.size() <= kMaxLineBytes);
            check(line.text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
            check(line.text.empty() || line.text[0] != '_');  // control lines are never placed
            for (size_t at = 0; unicode && at < line.text.size();) {
                const DecodedCharacter d =
                    readUtf8Character(line.text.data() + at, line.text.size() - at);
                check(d.status == DecodeStatus::Character);
                at += d.length;
            }
            // Alignment moves a line right, never past the display's edge.
            check(line.x >= 0 && line.x <= std::max(settings.displayWidth, 0));
            snapshot.lines += std::to_string(line.x) + ' ' + std::to_string(line.y) + ' ' +
                              std::to_string(line.fontSize) + ' ' +
                              std::to_string(line.textColor) + ' ' + line.text + '\n';
        }
        for (int i = cursor.lineCount; i < kLineTableSize; ++i)
            check(cursor.lineTable[i].y == -1 && cursor.lineTable[i].text.empty());
        check(cursor.currentFontSize == startSize ||
              (cursor.currentFontSize >= 6 && cursor.currentFontSize <= 128));
        pages.push_back(std::move(snapshot));
        const std::string after = layoutState();
        if (after == before) break;
        before = after;
    }
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return 0;
    const std::string text(reinterpret_cast<const char*>(data + kHeaderBytes), size - kHeaderBytes);
    check(layOut(data, text, false) == layOut(data, text, true));
    return 0;
}
