/*
 * Reads option numbers with strtoll(), taking a text only when it is used up to its end and
 * leaving value untouched on refusal.
 */
#include <cerrno>
#include <cstdlib>

#include "tools/Commands.h"

namespace qeltool {

bool readNumber(const std::string& text, long long low, long long high, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll() sets errno on overflow but does not clear it on success.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

}  // namespace qeltool
