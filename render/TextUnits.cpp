#include "render/TextUnits.h"

#include "platform/Color.h"
#include "render/ColorCodes.h"

namespace qel {

namespace {

bool isAsciiDigit(uint32_t point) { return point >= '0' && point <= '9'; }

bool isColorLetter(uint32_t point) {
    ColorValue color = 0;
    return point < 0x80 && letterColor(static_cast<char>(point), color);
}

void appendBytes(TextUnit& unit, const TextCharacter& c) {
    for (uint8_t i = 0; i < c.count; ++i) unit.bytes[unit.count++] = c.bytes[i];
}

}  // namespace

// Characters in the escape that starts with the backslash just read (2 or 11), or 1 when the
// backslash starts none.
size_t UnitReader::escapeCharacters() const {
    ReadState s = state_;
    TextCharacter c;
    if (decoder_->next(*text_, s, rules_, c) != ReadStep::Character) return 1;
    if (isColorLetter(c.codePoint)) return 2;
    if (c.codePoint != 'c' && c.codePoint != 'C') return 1;
    for (size_t i = 0; i < kColorDigits; ++i) {
        if (decoder_->next(*text_, s, rules_, c) != ReadStep::Character ||
            !isAsciiDigit(c.codePoint))
            return 1;
    }
    return 2 + kColorDigits;
}

ReadStep UnitReader::read(TextUnit& unit) {
    TextCharacter c;
    const ReadStep step = decoder_->next(*text_, state_, rules_, c);
    if (step != ReadStep::Character) return step;
    unit.textStart = c.textStart;
    unit.count = 0;
    appendBytes(unit, c);
    unit.codePoint = c.codePoint;
    unit.wide = c.wide;
    unit.noBegin = c.noBegin;
    unit.noEnd = c.noEnd;
    unit.open = c.open;
    if (c.codePoint == ' ') {
        unit.kind = UnitKind::Space;
    } else if (c.codePoint == '\\' && escapes_) {
        const size_t length = escapeCharacters();
        unit.kind = length > 1 ? UnitKind::Escape : UnitKind::Backslash;
        for (size_t i = 1; i < length; ++i) {
            decoder_->next(*text_, state_, rules_, c);
            appendBytes(unit, c);
        }
    } else {
        unit.kind = UnitKind::Character;
    }
    unit.textEnd = state_.position;
    return ReadStep::Character;
}

}  // namespace qel
