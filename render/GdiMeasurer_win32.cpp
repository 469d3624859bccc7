// GDI measuring for the layout.
#include "render/GdiMeasurer_win32.h"

#include <climits>
#include <vector>

#include "render/GdiFont_win32.h"

namespace qel {

GdiMeasurer::GdiMeasurer() : screen_(nullptr), memory_(CreateCompatibleDC(screen_.get())) {}

GdiMeasurer::~GdiMeasurer() = default;

void GdiMeasurer::selectFont(const FontRecord& font, int32_t height) {
    // The font in use goes out of the context before it is deleted.
    selection_.reset();
    font_.reset(createTextFont(font, height, FontQuality::Default));
    if (memory_ && font_) selection_.emplace(memory_.get(), font_.get());
}

int32_t GdiMeasurer::width(const char* bytes, size_t count) {
    if (!memory_ || !bytes || count == 0) return 0;
    SIZE extent{};
    const int n = count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
    if (!GetTextExtentPointA(memory_.get(), bytes, n, &extent)) return 0;
    return extent.cx;
}

bool GdiMeasurer::prefixWidths(const char* bytes, size_t count, int32_t* widths) {
    if (!memory_ || !font_ || !bytes || count > kMaxPrefixBytes) return false;
    if (count == 0) return true;
    const int n = static_cast<int>(count);
    HDC dc = memory_.get();

    // The code page the context turns these bytes into characters with.
    CHARSETINFO info{};
    const UINT charset = static_cast<UINT>(GetTextCharset(dc));
    const UINT codePage =
        TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<uintptr_t>(charset)), &info,
                             TCI_SRCCHARSET)
            ? info.ciACP
            : CP_ACP;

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
