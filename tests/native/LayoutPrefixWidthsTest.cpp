// Layout with a measurer that gives the widths of all prefixes at once: every page must come
// out exactly as with one measurement per prefix, while the number of measuring calls drops
// from one per character to about one per line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/FixedWidthMeasurer.h"
#include "render/PageBuilder.h"
#include "render/PageCursor.h"
#include "tests/native/FakeServices.h"

namespace qel {
namespace {

// Every byte value has its own width, scaled by the font height, so that a width looked up
// for the wrong bytes, the wrong length or the wrong font shows.
class ByteWeightedMeasurer : public TextMeasurer {
public:
    explicit ByteWeightedMeasurer(bool offerPrefixes) : offer_(offerPrefixes) {}
    void selectFont(const FontRecord&, int32_t height) override { height_ = height; }
    int32_t width(const char* bytes, size_t count) override {
        ++calls;
        int32_t w = 0;
        for (size_t i = 0; i < count; ++i) w += byteWidth(bytes[i]);
        return w;
    }
    bool prefixWidths(const char* bytes, size_t count, int32_t* widths) override {
        if (!offer_) return false;
        ++prefixCalls;
        int32_t w = 0;
        for (size_t i = 0; i < count; ++i) widths[i] = w += byteWidth(bytes[i]);
        return true;
    }
    int calls = 0;
    int prefixCalls = 0;

private:
    int32_t byteWidth(char b) const {
        return (static_cast<uint8_t>(b) % 5 + 2) * (height_ > 0 ? height_ : 1) / 4;
    }
    bool offer_;
    int32_t height_ = 0;
};

struct PageResult {
    size_t consumed;
    int32_t lineCount, carryRows, firstLineExtent, fontSize;
    std::vector<std::string> texts;
    std::vector<int32_t> rows, sizes;
    bool operator==(const PageResult& o) const {
        return consumed == o.consumed && lineCount == o.lineCount && carryRows == o.carryRows &&
               firstLineExtent == o.firstLineExtent && fontSize == o.fontSize &&
               texts == o.texts && rows == o.rows && sizes == o.sizes;
    }
};

// Lays out the whole text page by page, as the reading position would move.
std::vector<PageResult> layOutAll(const std::string& text, TextMeasurer& m,
                                  const PageSettings& settings) {
    PageCursor p;
    p.currentFontSize = 16;
    m.selectFont(p.currentFont, p.currentFontSize);
    std::vector<PageResult> pages;
    size_t at = 0;
    while (at < text.size() && pages.size() < 200) {
        for (TextLine& e : p.lineTable) e.text.clear();
        p.pageTopOffset = p.carryRows;
        const size_t used = layOutPage(p, text.substr(at), &m, settings);
        PageResult r{used, p.lineCount, p.carryRows, p.firstLineExtent, p.currentFontSize,
                     {}, {}, {}};
        for (int i = 0; i < p.lineCount; ++i) {
            r.texts.push_back(p.lineTable[i].text);
            r.rows.push_back(p.lineTable[i].y);
            r.sizes.push_back(p.lineTable[i].fontSize);
        }
        pages.push_back(r);
        if (used == 0) break;
        at += used;
    }
    return pages;
}

// Texts from pieces that meet every path of the line collection: wide and narrow bytes,
// spaces, line ends, dropped bytes, escapes, byte pairs, and control lines that change the
// font size (and so the widths) in the middle of the text.
std::string randomText(uint32_t seed) {
    static const char* const pieces[] = {
        "a", "W", "i", " ", "word ", "\n", "\r\n", "\r", std::string(1, '\0').c_str(), "\\r",
        "\\c255000000", "\x82\xA0", "\x83\x40", "\xA1", "_s12\n", "_s40\n", "_s\n", "_r\n",
        "_s200\n", "\n\n", "_s40\n_s40\n", "_s8\n_s8\n", "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "\x81\x42", "(", "  ", "\x81\\r",
    };
    uint32_t x = seed * 2654435761u + 1;
    std::string out;
    const size_t length = (seed * 37u) % 3000;
    while (out.size() < length) {
        x = x * 1664525u + 1013904223u;
        const char* piece = pieces[(x >> 8) % (sizeof pieces / sizeof pieces[0])];
        if (piece[0] == '\0') out.push_back('\0');
        else out += piece;
    }
    return out;
}

TEST(LayoutPrefixWidths, PagesEqualThoseMeasuredPrefixByPrefix) {
    const struct {
        LineMode mode;
        int32_t width;
        bool split;
    } setups[] = {
        {LineMode::Cut, 120, false},        {LineMode::AutoTurn, 120, false},
        {LineMode::AutoTurn, 37, true},     {LineMode::AutoTurn, 1000, false},
        {LineMode::IgnoreEnter, 120, true}, {LineMode::IgnoreEnter, 53, false},
        {LineMode::IgnoreEnter, 1, false},
        {LineMode::WordWrap, 120, false},   {LineMode::WordWrap, 37, true},
        {LineMode::WordWrapIgnoreEnter, 120, true}, {LineMode::WordWrapIgnoreEnter, 53, false},
        {LineMode::WordWrapIgnoreEnter, 1, false},
    };
    const TextCodePage singleByte;
    const TextCodePage leadBytes([](uint8_t b) { return b >= 0x81 && b <= 0x9F; },
                                 [](uint32_t point) {
                                     return point == 0x3002 ? std::string("\x81\x42")
                                            : point < 0x80 ? std::string(1, char(point))
                                                           : std::string();
                                 });
    for (const auto& setup : setups)
        for (uint32_t seed = 0; seed < 60; ++seed) {
            PageSettings s;
            s.codePage = seed % 2 ? &leadBytes : &singleByte;
            s.mode = setup.mode;
            s.displayWidth = setup.width;
            s.displayHeight = 200;
            s.lineSpace = 2;
            s.splitLastLine = setup.split;
            const std::string text = randomText(seed);
            ByteWeightedMeasurer each(false), together(true);
            const auto expected = layOutAll(text, each, s);
            const auto got = layOutAll(text, together, s);
            ASSERT_EQ(expected.size(), got.size()) << "seed " << seed;
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_TRUE(expected[i] == got[i])
                    << "mode " << static_cast<int>(setup.mode) << " width " << setup.width
                    << " seed " << seed << " page " << i;
        }
}

TEST(LayoutPrefixWidths, WrappingMeasuresAFewTimesPerLine) {
    // 2000 bytes of 8 pixels on an 800-pixel display: 20 lines of 100 bytes, each starting
    // with another letter than the line before.
    std::string text;
    for (int i = 0; i < 2000; ++i) text.push_back(static_cast<char>('a' + i % 26));
    for (LineMode mode : {LineMode::AutoTurn, LineMode::IgnoreEnter, LineMode::WordWrap,
                          LineMode::WordWrapIgnoreEnter}) {
        PageSettings s;
        s.mode = mode;
        s.displayWidth = 800;
        s.displayHeight = 20 * 16;
        FixedWidthMeasurer each(8), together(8);
        together.offerPrefixWidths = true;
        const auto expected = layOutAll(text, each, s);
        const auto got = layOutAll(text, together, s);
        ASSERT_EQ(1u, got.size());
        ASSERT_TRUE(expected[0] == got[0]);
        EXPECT_EQ(20, got[0].lineCount);
        EXPECT_GE(each.calls, 2000);         // one per byte, and one per line placed
        EXPECT_LE(together.prefixCalls, 60);  // a few per line, however long it is
        EXPECT_LE(together.calls, 1);
    }
}

TEST(LayoutPrefixWidths, CutModeMeasuresEachLineOnce) {
    PageSettings s;
    s.mode = LineMode::Cut;
    s.displayWidth = 80;
    s.displayHeight = 64;
    FixedWidthMeasurer together(8);
    together.offerPrefixWidths = true;
    const auto pages = layOutAll("abc\ndefgh\nij\nklmnopqrstuvwxyz\n", together, s);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(0, together.prefixCalls);
    EXPECT_EQ(4, together.calls);
    EXPECT_EQ(24, pages[0].firstLineExtent);
}

}  // namespace
}  // namespace qel
