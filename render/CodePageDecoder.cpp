#include "render/CodePageDecoder.h"

namespace qel {

bool CodePageDecoder::startsSingleByteCharacter(const std::string& t, size_t index) const {
    while (index < t.size() && (t[index] == kCr || t[index] == 0)) ++index;
    if (index >= t.size()) return false;
    const auto b = static_cast<uint8_t>(t[index]);
    return isPrintableSingle(b) && !codePage_->isLeadByte(b);
}

// The next byte that reaches the line buffer and the text offset it came from; trail says
// that it completes a character its lead byte opened.
ReadStep CodePageDecoder::nextByte(const std::string& t, ReadState& s, LineFeeds lineFeeds,
                                   bool trail, uint8_t& byte, size_t& at) const {
    while (s.position < t.size()) {
        const auto b = static_cast<uint8_t>(t[s.position]);
        at = s.position++;
        if (b == kCr || b == 0) continue;
        if (b == kLf) {
            if (lineFeeds == LineFeeds::EndLine) return ReadStep::LineEnd;
            if (lineFeeds == LineFeeds::Skip || !(s.carry & kAfterSingle) ||
                !startsSingleByteCharacter(t, s.position))
                continue;
            byte = ' ';
            s.carry &= ~kAfterSingle;
            return ReadStep::Character;
        }
        s.carry = trail ? s.carry & ~kAfterSingle : carryAfter(s.carry, b);
        byte = b;
        return ReadStep::Character;
    }
    return ReadStep::TextEnd;
}

// Whatever next() does not do inline: bytes to pass over, line feeds, pairs.
ReadStep CodePageDecoder::nextOtherwise(const std::string& t, ReadState& s, const ReadRules& rules,
                                        TextCharacter& c) const {
    uint8_t b = 0;
    size_t at = 0;
    const ReadStep first = nextByte(t, s, rules.lineFeeds, false, b, at);
    if (first != ReadStep::Character) return first;
    if (leadBytes_ && codePage_->isLeadByte(b)) {
        // The next stored byte is the trail, whatever it is; a line or text that ends first
        // leaves the lead byte alone.
        ReadState rest = s;
        uint8_t trail = 0;
        size_t trailAt = 0;
        if (nextByte(t, rest, rules.lineFeeds, true, trail, trailAt) == ReadStep::Character) {
            s = rest;
            store(c, at, s.position, b, 2, trail, TextCharacter::kWide);
        } else {
            store(c, at, s.position, b, 1, 0, TextCharacter::kOpen);
        }
    } else if (b >= 0x80 && rules.pairsHighBytes && !leadBytes_) {
        // Only the very next byte joins it: any byte below 0x80, CR, NUL and LF included,
        // leaves it alone.
        if (s.position < t.size() && static_cast<uint8_t>(t[s.position]) >= 0x80) {
            const auto second = static_cast<uint8_t>(t[s.position++]);
            store(c, at, s.position, b, 2, second);
        } else {
            store(c, at, s.position, b, 1, 0, TextCharacter::kOpen);
        }
    } else {
        store(c, at, s.position, b, 1, 0);
    }
    return ReadStep::Character;
}

}  // namespace qel
