#include <windows.h>

#include <climits>
#include <string>

#include "tools/UnicodeNormalize.h"

namespace qeltool {

namespace {

std::wstring toUtf16(const std::u32string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c >= 0x10000) {
            out.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<wchar_t>(c));
        }
    }
    return out;
}

std::u32string fromUtf16(const wchar_t* units, size_t count) {
    std::u32string out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const char32_t u = static_cast<uint16_t>(units[i]);
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < count) {
            const char32_t low = static_cast<uint16_t>(units[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.push_back(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        out.push_back(u);
    }
    return out;
}

}  // namespace

std::u32string normalizeToNfc(const std::u32string& text) {
    const std::wstring wide = toUtf16(text);
    if (wide.empty() || wide.size() > static_cast<size_t>(INT_MAX / 4)) return text;
    const int length = static_cast<int>(wide.size());
    // The first answer is an estimate; a short buffer says how much more it needs.
    int room = NormalizeString(NormalizationC, wide.data(), length, nullptr, 0);
    for (int attempt = 0; attempt < 4 && room > 0; ++attempt) {
        std::wstring out(static_cast<size_t>(room), L'\0');
        const int n = NormalizeString(NormalizationC, wide.data(), length, &out[0], room);
        if (n > 0) return fromUtf16(out.data(), static_cast<size_t>(n));
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        room = -n;
    }
    return text;
}

}  // namespace qeltool
