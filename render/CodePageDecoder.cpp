#include "render/CodePageDecoder.h"

namespace qel {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kSpace = 0x20;

// The carry bit: the last stored byte was a single-byte character other than a space.
constexpr uint32_t kAfterSingle = 1;

bool isPrintableSingle(uint8_t b) { return b > kSpace && b != 0x7F; }

}  // namespace

bool CodePageDecoder::startsSingleByteCharacter(const std::string& t, size_t index) const {
    while (index < t.size() && (t[index] == kCr || t[index] == 0)) ++index;
    if (index >= t.size()) return false;
    const auto b = static_cast<uint8_t>(t[index]);
    return isPrintableSingle(b) && !codePage_.isLeadByte(b);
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
            byte = kSpace;
            s.carry &= ~kAfterSingle;
            return ReadStep::Character;
        }
        const bool single = !trail && !codePage_.isLeadByte(b) && isPrintableSingle(b);
        s.carry = single ? s.carry | kAfterSingle : s.carry & ~kAfterSingle;
        byte = b;
        return ReadStep::Character;
    }
    return ReadStep::TextEnd;
}

ReadStep CodePageDecoder::next(const std::string& t, ReadState& s, const ReadRules& rules,
                               TextCharacter& c) const {
    uint8_t b = 0;
    size_t at = 0;
    const ReadStep first = nextByte(t, s, rules.lineFeeds, false, b, at);
    if (first != ReadStep::Character) return first;
    c.textStart = at;
    c.bytes[0] = static_cast<char>(b);
    c.count = 1;
    c.codePoint = b < 0x80 ? b : kUnnamedCharacter;
    c.wide = false;
    c.open = false;
    if (codePage_.isLeadByte(b)) {
        // The next stored byte is the trail, whatever it is; a line or text that ends first
        // leaves the lead byte alone.
        ReadState rest = s;
        uint8_t trail = 0;
        if (nextByte(t, rest, rules.lineFeeds, true, trail, at) == ReadStep::Character) {
            s = rest;
            c.bytes[1] = static_cast<char>(trail);
            c.count = 2;
            c.wide = true;
        } else {
            c.open = true;
        }
    } else if (b >= 0x80 && rules.pairsHighBytes && !codePage_.hasLeadBytes()) {
        // Only the very next byte joins it: any byte below 0x80, CR, NUL and LF included,
        // leaves it alone.
        if (s.position < t.size() && static_cast<uint8_t>(t[s.position]) >= 0x80) {
            c.bytes[1] = t[s.position++];
            c.count = 2;
        } else {
            c.open = true;
        }
    }
    c.noBegin = codePage_.mayNotBeginLine(c.bytes, c.count);
    c.noEnd = codePage_.mayNotEndLine(c.bytes, c.count);
    c.textEnd = s.position;
    return ReadStep::Character;
}

}  // namespace qel
