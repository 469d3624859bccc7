/*
 * Puts text into Unicode form NFC by way of UTF-16, because NormalizeString works on UTF-16 units.
 * The code points are encoded, normalized in a buffer that grows on demand, and decoded again by
 * fromUtf16. Empty or very long text, and text the system refuses, comes back unchanged, so a
 * caller gets no sign of failure.
 */
#include <windows.h>

#include <climits>
#include <string>

#include "render/WideText.h"
#include "tools/UnicodeNormalize.h"

namespace qeltool {

namespace {

std::u32string fromUtf16(const wchar_t* units, size_t count) {
    std::u32string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char32_t u = static_cast<uint16_t>(units[i]);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < count) {
            const char32_t low = static_cast<uint16_t>(units[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For the pair D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate without its partner passes through as its own value.
        out.push_back(u);
    }
    return out;
}

}  // namespace

std::u32string normalizeToNfc(const std::u32string& text) {
    std::u16string units;
    for (char32_t c : text) qel::appendUtf16(units, c);
    if (units.empty() || units.size() > static_cast<size_t>(INT_MAX / 4)) return text;
    const auto* wide = reinterpret_cast<const wchar_t*>(units.data());
    const int length = static_cast<int>(units.size());
    // The first answer is an estimate; a short buffer says how much more it needs.
    int room = NormalizeString(NormalizationC, wide, length, nullptr, 0);
    for (int attempt = 0; attempt < 4 && room > 0; ++attempt) {
        std::wstring out(static_cast<size_t>(room), L'\0');
        const int n = NormalizeString(NormalizationC, wide, length, &out[0], room);
        if (n > 0) return fromUtf16(out.data(), static_cast<size_t>(n));
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        // A negative result is the new size estimate, negated.
        room = -n;
    }
    return text;
}

}  // namespace qeltool
