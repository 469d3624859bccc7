#include "render/ControlLine.h"

#include "render/ColorCodes.h"

namespace qel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Decimal number as the size command reads it: leading white space, one optional sign,
// digits up to the first other byte. False when no digit follows, or when the number lies
// so far out that it cannot be a font size (it would then be rejected anyway).
bool parseSize(const char* bytes, size_t count, int32_t& value) {
    size_t i = 0;
    while (i < count && isSpace(bytes[i])) ++i;
    bool negative = false;
    if (i < count && (bytes[i] == '+' || bytes[i] == '-')) {
        negative = bytes[i] == '-';
        ++i;
    }
    if (i >= count || !isDigit(bytes[i])) return false;
    int64_t number = 0;
    for (; i < count && isDigit(bytes[i]); ++i) {
        number = number * 10 + (bytes[i] - '0');
        if (number > kMaxControlFontSize) return false;
    }
    value = static_cast<int32_t>(negative ? -number : number);
    return true;
}

}  // namespace

ControlCommand parseControlLine(const char* bytes, size_t count) {
    ControlCommand command;
    if (count < 2) return command;
    const char* rest = bytes + 2;
    const size_t restCount = count - 2;
    switch (lower(bytes[1])) {
        case 's': {
            command.kind = ControlCommand::Kind::FontSize;
            int32_t size = 0;
            if (parseSize(rest, restCount, size) && size >= kMinControlFontSize &&
                size <= kMaxControlFontSize) {
                command.hasSize = true;
                command.fontSize = size;
            }
            break;
        }
        case 'c':
            if (parseNineDigitColor(rest, restCount, command.color))
                command.kind = ControlCommand::Kind::TextColor;
            break;
        default:
            if (letterColor(bytes[1], command.color)) command.kind = ControlCommand::Kind::TextColor;
            break;
    }
    return command;
}

}  // namespace qel
