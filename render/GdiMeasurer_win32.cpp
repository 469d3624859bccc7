// GDI measuring for the layout.
#include "render/GdiMeasurer_win32.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

#include "render/GdiFont_win32.h"

namespace qel {

namespace {

// The code page the context turns bytes into characters with.
UINT contextCodePage(HDC dc) {
    CHARSETINFO info{};
    const UINT charset = static_cast<UINT>(GetTextCharset(dc));
    return TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<uintptr_t>(charset)), &info,
                                TCI_SRCCHARSET)
               ? info.ciACP
               : CP_ACP;
}

// Width tables of the fonts measured lately, shared by the measurers of all instances: the
// probe that proves a table costs more than a page's layout with it.
class WidthTableCache {
public:
    struct Entry {
        FontRecord font{};
        int32_t height = 0;
        UINT codePage = 0;
        bool valid = false;
        INT table[256] = {};
    };

    bool find(const FontRecord& font, int32_t height, UINT codePage, Entry& out) {
        std::lock_guard<std::mutex> guard(lock_);
        for (size_t i = 0; i < used_; ++i) {
            const Entry& e = entries_[i];
            if (e.height == height && e.codePage == codePage &&
                std::memcmp(&e.font, &font, sizeof font) == 0) {
                out = e;
                return true;
            }
        }
        return false;
    }
    void keep(const Entry& entry) {
        std::lock_guard<std::mutex> guard(lock_);
        entries_[next_] = entry;
        next_ = (next_ + 1) % kSize;
        if (used_ < kSize) ++used_;
    }

private:
    static constexpr size_t kSize = 16;
    std::mutex lock_;
    Entry entries_[kSize];
    size_t used_ = 0, next_ = 0;
};

WidthTableCache& widthTables() {
    static WidthTableCache cache;
    return cache;
}

bool oneBytePerCharacter(UINT codePage) {
    CPINFO info{};
    return GetCPInfo(codePage, &info) && info.MaxCharSize == 1 && info.LeadByte[0] == 0;
}

}  // namespace

GdiMeasurer::GdiMeasurer() : screen_(nullptr), memory_(CreateCompatibleDC(screen_.get())) {}

GdiMeasurer::~GdiMeasurer() = default;

void GdiMeasurer::selectFont(const FontRecord& font, int32_t height) {
    // The font in use goes out of the context before it is deleted.
    selection_.reset();
    font_.reset(createTextFont(font, height, FontQuality::Default));
    if (memory_ && font_) selection_.emplace(memory_.get(), font_.get());
    tableValid_ = false;
    if (!memory_ || !font_) return;

    WidthTableCache::Entry entry;
    const UINT codePage = contextCodePage(memory_.get());
    if (widthTables().find(font, height, codePage, entry)) {
        tableValid_ = entry.valid;
        std::memcpy(table_, entry.table, sizeof table_);
        return;
    }
    buildWidthTable();
    entry.font = font;
    entry.height = height;
    entry.codePage = codePage;
    entry.valid = tableValid_;
    std::memcpy(entry.table, table_, sizeof table_);
    widthTables().keep(entry);
}

void GdiMeasurer::buildWidthTable() {
    tableValid_ = false;
    HDC dc = memory_.get();
    if (!oneBytePerCharacter(contextCodePage(dc)) || !oneBytePerCharacter(CP_ACP)) return;
    if (!GetCharWidth32A(dc, 0, 255, table_)) return;

    // The probe: every byte but 0, upwards and then downwards, so that each byte follows
    // two different neighbours. Each partial extent must be the running sum of the table.
    char probe[2 * 255];
    for (int i = 0; i < 255; ++i) {
        probe[i] = static_cast<char>(i + 1);
        probe[255 + i] = static_cast<char>(255 - i);
    }
    const int n = static_cast<int>(sizeof probe);
    extents_.assign(sizeof probe, 0);
    SIZE total{};
    if (!GetTextExtentExPointA(dc, probe, n, 0, nullptr, extents_.data(), &total)) return;
    int64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += table_[static_cast<uint8_t>(probe[i])];
        if (sum != extents_[static_cast<size_t>(i)]) return;
    }
    tableValid_ = sum == total.cx;
}

int32_t GdiMeasurer::tableWidth(const char* bytes, size_t count) const {
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = static_cast<uint8_t>(bytes[i]);
        if (b == 0) return -1;  // not in the probe
        sum += table_[b];
    }
    return sum > INT32_MAX ? -1 : static_cast<int32_t>(sum);
}

int32_t GdiMeasurer::width(const char* bytes, size_t count) {
    if (!memory_ || !bytes || count == 0) return 0;
    if (tableValid_) {
        const int32_t sum = tableWidth(bytes, count);
        if (sum >= 0) return sum;
    }
    SIZE extent{};
    const int n = count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
    if (!GetTextExtentPointA(memory_.get(), bytes, n, &extent)) return 0;
    return extent.cx;
}

bool GdiMeasurer::prefixWidths(const char* bytes, size_t count, int32_t* widths) {
    if (!memory_ || !font_ || !bytes || count > kMaxPrefixBytes) return false;
    if (count == 0) return true;
    if (tableValid_) {
        int64_t sum = 0;
        size_t i = 0;
        for (; i < count && bytes[i] != 0; ++i) {
            sum += table_[static_cast<uint8_t>(bytes[i])];
            if (sum > INT32_MAX) break;
            widths[i] = static_cast<int32_t>(sum);
        }
        if (i == count) return true;
    }
    const int n = static_cast<int>(count);
    HDC dc = memory_.get();
    const UINT codePage = contextCodePage(dc);

    // Whole characters: the bytes up to the last complete one, and where each double-byte
    // character begins. A lead byte with nothing after it is left to be measured alone.
    splitsCharacter_.assign(count, 0);
    int whole = 0;
    int characters = 0;
    while (whole < n) {
        const bool lead = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[whole])) != 0;
        if (lead && whole + 1 >= n) break;
        if (lead) splitsCharacter_[static_cast<size_t>(whole)] = 1;
        whole += lead ? 2 : 1;
        ++characters;
    }
    if (whole > 0) {
        // Every character must become exactly one UTF-16 unit, or the partial extents would
        // not line up with the bytes.
        const int units =
            MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, whole, nullptr, 0);
        if (units != characters) return false;

        extents_.assign(static_cast<size_t>(whole), 0);
        SIZE total{};
        if (!GetTextExtentExPointA(dc, bytes, whole, 0, nullptr, extents_.data(), &total))
            return false;
        if (extents_[static_cast<size_t>(whole) - 1] != total.cx) return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const bool alone = i >= static_cast<size_t>(whole) || splitsCharacter_[i] != 0;
        widths[i] = alone ? width(bytes, i + 1) : extents_[i];
    }
    return true;
}

}  // namespace qel
