// Records the layouts of many random texts, for comparing two versions of the layout (see
// scripts/layout-compare.sh). Every text is laid out page by page as playback would, in
// each line mode and in the code pages 1252, 932, 936 and the plain ASCII one, with settings
// drawn from the case number and measurers that give every byte a width of its own. One line
// per case: the case, a hash of everything the pages leave behind (line table, counts,
// carried rows, font and colour) and the number of measuring calls.
//
//   qel_layout_record [TEXTS]            every case, TEXTS texts per code page and mode
//   qel_layout_record --dump CP MODE I   the pages of one case in full, to read a difference
//
// It uses only the layout's entry point and the code-page tables, so the same source builds
// against an older tree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/PageBuilder.h"
#include "render/TextCodePage.h"
#include "render/TextMeasurer.h"
#include "tests/native/CodePages.h"

namespace {

using namespace qel;

// Each byte value its own width, scaled by the font height, so that a width measured over
// the wrong bytes, length or font shows. Prefix widths are offered as the case says: always,
// never, or only for bytes below 0x80 (so that the layout falls back to single widths in the
// middle of a text).
class RecordMeasurer : public TextMeasurer {
public:
    enum class Prefixes { Never, Always, AsciiOnly };
    explicit RecordMeasurer(Prefixes prefixes) : prefixes_(prefixes) {}
    void selectFont(const FontRecord&, int32_t height) override {
        height_ = height;
        ++fonts;
    }
    int32_t width(const char* bytes, size_t count) override {
        ++calls;
        int32_t w = 0;
        for (size_t i = 0; i < count; ++i) w += byteWidth(bytes[i]);
        return w;
    }
    bool prefixWidths(const char* bytes, size_t count, int32_t* widths) override {
        if (prefixes_ == Prefixes::Never) return false;
        if (prefixes_ == Prefixes::AsciiOnly)
            for (size_t i = 0; i < count; ++i)
                if (static_cast<uint8_t>(bytes[i]) >= 0x80) return false;
        ++prefixCalls;
        int32_t w = 0;
        for (size_t i = 0; i < count; ++i) widths[i] = w += byteWidth(bytes[i]);
        return true;
    }
    long calls = 0, prefixCalls = 0, fonts = 0;

private:
    int32_t byteWidth(char b) const {
        const auto u = static_cast<uint8_t>(b);
        return (u % 7 + 1) * (height_ > 0 ? height_ : 1) / 5 + (u >= 0x80 ? 3 : 0);
    }
    Prefixes prefixes_;
    int32_t height_ = 0;
};

uint64_t next(uint64_t& x) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

enum class Cp { Ascii, Cp1252, Cp932, Cp936 };
const char* const kCpNames[] = {"ascii", "1252", "932", "936"};

// Pieces that meet every path of the layout: line ends of every kind, dropped bytes, spaces,
// escapes whole, cut short or spread over line ends, control lines of every kind, words long
// and short, and the code page's own characters with their line-break rules: pairs with trail
// bytes that look like ASCII, lone lead bytes, leads with a CR or LF before their trail.
std::vector<std::string> pieces(Cp cp) {
    std::vector<std::string> p = {
        "a",
        "W",
        "i",
        " ",
        "  ",
        "word ",
        "a b c ",
        "\n",
        "\r\n",
        "\r",
        std::string(1, '\0'),
        "\n\n",
        "\\r",
        "\\G",
        "\\c255000000",
        "\\C000128255",
        "\\c12",
        "\\x",
        "\\",
        "\\\n",
        "\\\nr",
        "\\c000\n000000",
        "\\r\\g\\b",
        "\n_s12\n",
        "\n_s40\n",
        "\n_s\n",
        "\n_S 20\n",
        "\n_r\n",
        "\n_c000255000\n",
        "\n_c12\n",
        "\n_s200\n",
        "\n_x\n",
        "\n_\n",
        "\n_s8\\r\n",
        "\r\n_s30 and more text\n",
        "\n_s20\n_s20\n",
        "\n_s9\n\n_s9\n",
        "_s14\n",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "iiiiiiiiiiii",
        "(",
        ")",
        "[x]",
        ", ",
        ". ",
        "!",
        "\t",
        "\x7F",
        "\x1F",
        "_",
        "a_b",
    };
    switch (cp) {
        case Cp::Ascii:
        case Cp::Cp1252:
            p.insert(p.end(),
                     {"\xE9", "\xE9\xFC", "\xE9\xFC\xDF", "\x80", "\xA0", "\x92", "\x93", "\x94 ",
                      "\xE9\r\xFC", "\xE9\n\xFC", "\xC0\xC1\xC2\xC3\xC4", "\xE9\\r"});
            break;
        case Cp::Cp932:
            p.insert(p.end(), {"\x82\xA0",   "\x82\xA2\x82\xA4",
                               "\x83\x5C",   "\x95\x5C\x72",
                               "\x83\x40",   "\x81\x42",
                               "\x81\x41",   "\x81\x75",
                               "\x81\x76",   "\x81\x69",
                               "\x81\x6A",   "\x82\xC1",
                               "\x81\x5B",   "\xB1",
                               "\xB1\xB2",   "\xA1",
                               "\x81",       "\x82\r\xA0",
                               "\x82\n\xA0", "\x82\r\n\xA0",
                               "\x82\\",     "\x88\x9F\x88\xA0\x88\xA1\x88\xA2"});
            break;
        case Cp::Cp936:
            p.insert(p.end(),
                     {"\xD6\xD0", "\xCE\xC4\xD7\xD6", "\x81\x5C", "\x81\x40", "\xA1\xA3",
                      "\xA3\xAC", "\xA1\xB8", "\xA1\xB9", "\xA3\xA8", "\xA3\xA9", "\xA1\xA2",
                      "\x81", "\xD6\r\xD0", "\xD6\n\xD0", "\xBA\xBA\xD7\xD6", "\xFE\xFE"});
            break;
    }
    return p;
}

std::string randomText(Cp cp, uint64_t seed) {
    static const std::vector<std::string> all[] = {pieces(Cp::Ascii), pieces(Cp::Cp1252),
                                                   pieces(Cp::Cp932), pieces(Cp::Cp936)};
    const std::vector<std::string>& p = all[static_cast<int>(cp)];
    uint64_t x = seed * 0x9E3779B97F4A7C15ull + 1;
    const uint64_t shape = next(x) % 10;
    const size_t length = shape == 0 ? next(x) % 20000 : next(x) % 3000;
    std::string out;
    while (out.size() < length) {
        const uint64_t r = next(x);
        if (r % 23 == 0) {
            for (uint64_t n = r / 23 % 8 + 1; n > 0; --n) out.push_back(static_cast<char>(next(x)));
        } else {
            out += p[r % p.size()];
        }
    }
    return out;
}

const TextCodePage* codePage(Cp cp) {
    static const TextCodePage ascii;
    switch (cp) {
        case Cp::Ascii:
            return &ascii;
        case Cp::Cp1252:
            return &test::textCodePage(test::CodePage::Id::Cp1252);
        case Cp::Cp932:
            return &test::textCodePage(test::CodePage::Id::Cp932);
        case Cp::Cp936:
            return &test::textCodePage(test::CodePage::Id::Cp936);
    }
    return &ascii;
}

struct Case {
    PageSettings settings;
    int32_t fontSize;
    RecordMeasurer::Prefixes prefixes;
    bool noMeasurer;
};

Case caseOf(Cp cp, int mode, uint64_t index) {
    uint64_t x = (index + 1) * 0xD1B54A32D192ED03ull ^ (static_cast<uint64_t>(mode) << 40) ^
                 (static_cast<uint64_t>(cp) << 48);
    next(x);
    static const int32_t widths[] = {1, 7, 23, 37, 80, 120, 200, 333, 640, 1000, 1920};
    static const int32_t heights[] = {10, 16, 64, 90, 200, 400, 1080, 3000};
    static const int32_t spaces[] = {-3, 0, 0, 2, 9};
    static const int32_t sizes[] = {6, 12, 16, 16, 20, 40, 128};
    Case c;
    PageSettings& s = c.settings;
    s.mode = static_cast<LineMode>(mode);
    s.displayWidth = widths[next(x) % 11];
    s.displayHeight = heights[next(x) % 8];
    s.lineSpace = spaces[next(x) % 5];
    s.top = next(x) % 3 == 0 ? 32 : 0;
    s.splitLastLine = next(x) % 2 == 0;
    // The ASCII page is the one a layout gets without a code page of its own.
    s.codePage = cp == Cp::Ascii && next(x) % 2 == 0 ? nullptr : codePage(cp);
    c.fontSize = sizes[next(x) % 7];
    c.prefixes = static_cast<RecordMeasurer::Prefixes>(next(x) % 3);
    c.noMeasurer = next(x) % 40 == 0;
    return c;
}

// FNV-1a over what the pages leave behind.
class Hash {
public:
    void add(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001B3ull;
    }
    void add(int64_t v) { add(&v, sizeof v); }
    void add(const std::string& s) {
        add(static_cast<int64_t>(s.size()));
        add(s.data(), s.size());
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

std::string printable(const std::string& s) {
    std::string out;
    char hex[8];
    for (char ch : s) {
        const auto b = static_cast<uint8_t>(ch);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out.push_back(ch);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

// Lays out the whole text of one case and returns its hash; dump prints every page.
uint64_t record(Cp cp, int mode, uint64_t index, long& calls, long& prefixCalls, bool dump) {
    const std::string text = randomText(cp, index);
    const Case c = caseOf(cp, mode, index);
    RecordMeasurer measurer(c.prefixes);
    TextMeasurer* m = c.noMeasurer ? nullptr : &measurer;
    PageCursor cursor;
    cursor.currentFontSize = c.fontSize;
    Hash h;
    if (dump)
        std::printf("text %s\nwidth %d height %d space %d top %d split %d size %d prefixes %d%s\n",
                    printable(text).c_str(), c.settings.displayWidth, c.settings.displayHeight,
                    c.settings.lineSpace, c.settings.top, c.settings.splitLastLine, c.fontSize,
                    static_cast<int>(c.prefixes), m ? "" : " no measurer");
    size_t at = 0;
    for (int page = 0; page < 200 && at < text.size(); ++page) {
        cursor.lineCount = 0;
        resetLineTable(cursor);
        if (m) m->selectFont(cursor.currentFont, cursor.currentFontSize);
        cursor.pageTopOffset = cursor.carryRows;
        const size_t used = layOutPage(cursor, text.substr(at), m, c.settings);
        h.add(static_cast<int64_t>(used));
        const int64_t state[] = {cursor.lineCount,       cursor.carryRows,
                                 cursor.pageTopOffset,   cursor.firstLineExtent,
                                 cursor.lineContinues,   cursor.linesCut,
                                 cursor.currentFontSize, cursor.currentTextColor};
        for (int64_t v : state) h.add(v);
        if (dump)
            std::printf(
                "page %d used %zu lines %d carry %d top %d extent %d continues %d cut %d "
                "size %d color %08X\n",
                page, used, cursor.lineCount, cursor.carryRows, cursor.pageTopOffset,
                cursor.firstLineExtent, cursor.lineContinues, cursor.linesCut,
                cursor.currentFontSize, cursor.currentTextColor);
        for (const TextLine& line : cursor.lineTable) {
            const int64_t fields[] = {line.x, line.y, line.fontSize, line.textColor,
                                      line.backColor};
            for (int64_t v : fields) h.add(v);
            h.add(line.text);
        }
        if (dump)
            for (int i = 0; i < cursor.lineCount; ++i)
                std::printf("  %4d %3d %08X |%s|\n", cursor.lineTable[i].y,
                            cursor.lineTable[i].fontSize, cursor.lineTable[i].textColor,
                            printable(cursor.lineTable[i].text).c_str());
        if (used == 0) break;
        at += used;
    }
    calls = measurer.calls;
    prefixCalls = measurer.prefixCalls;
    return h.value();
}

int usage() {
    std::fprintf(stderr,
                 "usage: qel_layout_record [TEXTS] | --dump CP MODE INDEX  (CP: ascii, 1252, "
                 "932 or 936; MODE: 0 to 4)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long calls = 0, prefixCalls = 0;
    if (argc == 5 && std::strcmp(argv[1], "--dump") == 0) {
        int cp = -1;
        for (int i = 0; i < 4; ++i)
            if (std::strcmp(argv[2], kCpNames[i]) == 0) cp = i;
        const int mode = std::atoi(argv[3]);
        if (cp < 0 || mode < 0 || mode > 4) return usage();
        const uint64_t h = record(static_cast<Cp>(cp), mode, std::strtoull(argv[4], nullptr, 10),
                                  calls, prefixCalls, true);
        std::printf("hash %016llX calls %ld prefix calls %ld\n", static_cast<unsigned long long>(h),
                    calls, prefixCalls);
        return 0;
    }
    if (argc > 2) return usage();
    const long texts = argc == 2 ? std::atol(argv[1]) : 2000;
    if (texts <= 0) return usage();
    for (int cp = 0; cp < 4; ++cp)
        for (int mode = 0; mode <= 4; ++mode)
            for (long i = 0; i < texts; ++i) {
                const uint64_t h = record(static_cast<Cp>(cp), mode, static_cast<uint64_t>(i),
                                          calls, prefixCalls, false);
                std::printf("%s %d %ld %016llX %ld %ld\n", kCpNames[cp], mode, i,
                            static_cast<unsigned long long>(h), calls, prefixCalls);
            }
    return 0;
}
