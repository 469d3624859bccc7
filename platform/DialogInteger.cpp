/*
 * Parses the text of an integer field in one forward pass: blanks, sign, digits, blanks, then the
 * end of the counted text. The value is assigned only after every check has passed, so a refusal
 * leaves the caller's number as it was.
 */
#include "platform/DialogInteger.h"

#include <cstring>
#include <limits>

namespace qel {

namespace {

constexpr size_t kReadLength = 31;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool readDialogInteger(const char* text, int32_t& value) {
    if (!text) return false;
    const size_t length = strnlen(text, kReadLength);
    const char* p = text;
    const char* end = text + length;

    while (p < end && isBlank(*p)) ++p;
    const char* first = p;

    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // Accumulated as a magnitude and clamped once it leaves the 32-bit range.
    constexpr int64_t kMaxMagnitude = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    const char* digits = p;
    while (p < end && isDigit(*p)) {
        // Stops growing once past 2147483648 but still consumes the digits, so 64 bits cannot
        // overflow. "99999999999" stops at 9999999999 and is clamped to 2147483647.
        if (magnitude <= kMaxMagnitude) magnitude = magnitude * 10 + (*p - '0');
        ++p;
    }
    // A lone "-" is refused below because p is back on the sign, short of the end.
    if (p == digits) p = first;  // no number at all: nothing was read

    while (p < end && isBlank(*p)) ++p;
    if (p != end) return false;

    int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int32_t>::max()) result = std::numeric_limits<int32_t>::max();
    if (result < std::numeric_limits<int32_t>::min()) result = std::numeric_limits<int32_t>::min();
    // Separates a typed zero from no number: "0" passes, an empty field has first == end, and "+0"
    // starts with a sign.
    if (result == 0 && (first == end || *first != '0')) return false;

    value = static_cast<int32_t>(result);
    return true;
}

}  // namespace qel
