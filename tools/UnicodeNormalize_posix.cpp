/*
 * Composes text to form C by way of UTF-8, the form utf8proc works on: encode, map, decode back.
 * If the mapping or the decoding fails, the input is returned unchanged, so the caller gets no
 * error.
 */
#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tools/Unicode.h"
#include "tools/UnicodeNormalize.h"

namespace qeltool {

std::u32string normalizeToNfc(const std::u32string& text) {
    std::string utf8;
    for (char32_t c : text) appendUtf8(utf8, c);
    utf8proc_uint8_t* composed = nullptr;
    const utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                     static_cast<utf8proc_ssize_t>(utf8.size()), &composed,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc_map allocates the result with malloc, so it is freed with std::free. Taking
    // ownership before the test covers each return below.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
    if (n < 0 || !composed) return text;
    std::u32string out;
    DecodeError error;
    if (!decodeUtf8(std::string(reinterpret_cast<const char*>(composed), static_cast<size_t>(n)), 0,
                    out, error))
        return text;
    return out;
}

}  // namespace qeltool
