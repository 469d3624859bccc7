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

size_t digitsAt(const char* bytes, size_t count) {
    size_t n = 0;
    while (n < count && isDigit(bytes[n])) ++n;
    return n;
}

// "_o" and "_h": one digit 0 to 8, then nothing that is a digit, or nine digits RRRGGGBBB
// (later bytes do not matter). One to eight digits are no colour, and the line does nothing.
bool parseStroke(const char* bytes, size_t count, Stroke& stroke) {
    if (count == 0 || !isDigit(bytes[0]) || bytes[0] - '0' > kMaxStrokePixels) return false;
    stroke.pixels = bytes[0] - '0';
    stroke.color = 0;
    const size_t digits = digitsAt(bytes + 1, count - 1);
    if (digits == 0) return true;
    return digits >= kColorDigits && parseNineDigitColor(bytes + 1, count - 1, stroke.color);
}

// "_a": 0, 1 or 2, not followed by a further digit.
bool parseAlign(const char* bytes, size_t count, LineAlign& align) {
    if (count == 0 || bytes[0] < '0' || bytes[0] > '2' || digitsAt(bytes + 1, count - 1) > 0)
        return false;
    align = static_cast<LineAlign>(bytes[0] - '0');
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
        case 'o':
            if (parseStroke(rest, restCount, command.stroke))
                command.kind = ControlCommand::Kind::Outline;
            break;
        case 'h':
            if (parseStroke(rest, restCount, command.stroke))
                command.kind = ControlCommand::Kind::Shadow;
            break;
        case 'a':
            if (parseAlign(rest, restCount, command.align)) command.kind = ControlCommand::Kind::Align;
            break;
        default:
            if (letterColor(bytes[1], command.color)) command.kind = ControlCommand::Kind::TextColor;
            break;
    }
    return command;
}

void applyEffectCommand(const ControlCommand& command, TextEffects& effects) {
    switch (command.kind) {
        case ControlCommand::Kind::Outline: effects.outline = command.stroke; break;
        case ControlCommand::Kind::Shadow: effects.shadow = command.stroke; break;
        case ControlCommand::Kind::Align: effects.align = command.align; break;
        default: break;
    }
}

}  // namespace qel
