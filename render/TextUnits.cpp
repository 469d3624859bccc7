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

// The unit that starts with the backslash just read: an escape, or a lone backslash.
void UnitReader::readEscape(TextUnit& unit) {
    const size_t length = escapeCharacters();
    unit.kind = length > 1 ? UnitKind::Escape : UnitKind::Backslash;
    TextCharacter more;
    for (size_t i = 1; i < length; ++i) {
        decoder_->next(*text_, state_, rules_, more);
        appendBytes(unit, more);
    }
}

}  // namespace qel
