/*
 * Reads a UTF-8 or UTF-16LE text one character at a time and hands each on as UTF-8 bytes with its
 * offsets in the source and its line-break properties. next decodes at the state's position, drops
 * CR and NUL, settles what becomes of an LF and lets store fill in the result. Position and carry
 * live in the caller's ReadState, so reading leaves the decoder unchanged; the property table is
 * shared by all decoders.
 */
#include "render/UnicodeTextDecoder.h"

#include <algorithm>
#include <bitset>
#include <memory>

#include "render/EastAsianWidth.h"
#include "render/LineBreakCharacters.h"

namespace qel {

namespace {

constexpr char32_t kCr = 0x0D;
constexpr char32_t kLf = 0x0A;
// The carry: the last stored character's code point plus one (0: none yet).
constexpr uint32_t kNoneStored = 0;

// The line-break properties of the BMP by code point, built once; characters beyond it have
// none but their width.
class BreakProperties {
public:
    BreakProperties() {
        mark(mayNotBeginLine(), TextCharacter::kNoBegin);
        mark(mayNotEndLine(), TextCharacter::kNoEnd);
        const CodePointRanges wide = eastAsianWideRanges();
        // The p < kBmp test keeps a range that runs past the BMP inside the table; of() looks up
        // the points beyond it directly.
        for (size_t i = 0; i < wide.count; ++i)
            for (char32_t p = wide.ranges[i].first; p <= wide.ranges[i].last && p < kBmp; ++p)
                bits_[p] |= TextCharacter::kWide;
    }
    uint8_t of(char32_t point) const {
        if (point < kBmp) return bits_[point];
        return isEastAsianWide(point) ? TextCharacter::kWide : 0;
    }

private:
    static constexpr char32_t kBmp = 0x10000;
    void mark(CodePointList list, uint8_t bit) {
        for (size_t i = 0; i < list.count; ++i)
            if (list.points[i] < kBmp) bits_[list.points[i]] |= bit;
    }
    // The trailing parentheses zero the table, which the constructor relies on because it only ORs
    // bits in.
    std::unique_ptr<uint8_t[]> bits_{new uint8_t[kBmp]()};
};

// Built on the first call; C++ makes other threads wait until that is done.
const BreakProperties& breakProperties() {
    static const BreakProperties properties;
    return properties;
}

}  // namespace

// The stored bytes are UTF-8 even for a UTF-16 text, so count may differ from textEnd - textStart:
// U+20AC takes two bytes there and is stored as the three bytes E2 82 AC.
void UnicodeTextDecoder::store(TextCharacter& c, char32_t point, size_t start, size_t end) {
    c.textStart = start;
    c.textEnd = end;
    c.codePoint = point;
    // Starts at zero so that the bytes behind count are 0 when all four are copied below.
    uint32_t word = 0;
    auto* b = reinterpret_cast<uint8_t*>(&word);
    if (point < 0x80) {
        b[0] = static_cast<uint8_t>(point);
        c.count = 1;
    } else if (point < 0x800) {
        b[0] = static_cast<uint8_t>(0xC0 | point >> 6);
        b[1] = static_cast<uint8_t>(0x80 | (point & 0x3F));
        c.count = 2;
    } else if (point < 0x10000) {
        b[0] = static_cast<uint8_t>(0xE0 | point >> 12);
        b[1] = static_cast<uint8_t>(0x80 | (point >> 6 & 0x3F));
        b[2] = static_cast<uint8_t>(0x80 | (point & 0x3F));
        c.count = 3;
    } else {
        b[0] = static_cast<uint8_t>(0xF0 | point >> 18);
        b[1] = static_cast<uint8_t>(0x80 | (point >> 12 & 0x3F));
        b[2] = static_cast<uint8_t>(0x80 | (point >> 6 & 0x3F));
        b[3] = static_cast<uint8_t>(0x80 | (point & 0x3F));
        c.count = 4;
    }
    std::copy(b, b + TextCharacter::kMaxBytes, reinterpret_cast<uint8_t*>(c.bytes));
    c.properties = static_cast<uint8_t>(breakProperties().of(point) | TextCharacter::kWhole);
}

bool UnicodeTextDecoder::oneByteCharacter(char32_t point) const {
    return countsAsOneByteCharacter(point, *formOf_ ? (*formOf_)(point) : CodePageForm::None);
}

// Looks past CR and NUL just as next does, without moving the caller's state. Another LF or the
// end of the text gives false.
bool UnicodeTextDecoder::nextStartsOneByteCharacter(const std::string& t, size_t position) const {
    for (;;) {
        if (position >= t.size()) return false;
        const DecodedCharacter d =
            readCharacter(encoding_, t.data() + position, t.size() - position);
        if (d.status == DecodeStatus::End) return false;
        if (d.point != kCr && d.point != 0) return d.point != kLf && oneByteCharacter(d.point);
        position += std::max<uint8_t>(d.length, 1);
    }
}

ReadStep UnicodeTextDecoder::next(const std::string& t, ReadState& s, const ReadRules& rules,
                                  TextCharacter& c) const {
    for (;;) {
        size_t at = s.position;
        if (at >= t.size()) return ReadStep::TextEnd;
        DecodedCharacter d = readCharacter(encoding_, t.data() + at, t.size() - at);
        if (d.status == DecodeStatus::End) return ReadStep::TextEnd;
        // Guarantees progress: with a length of 0 the loop would read the same place forever.
        if (d.length == 0) d.length = 1;
        // Moved before the character is judged, so skipped characters and a line end are left
        // behind too.
        s.position = at + d.length;
        if (d.point == kCr || d.point == 0) continue;
        if (d.point == kLf) {
            if (rules.lineFeeds == LineFeeds::EndLine) return ReadStep::LineEnd;
            // In a run of LFs only the last can become a space, because the earlier ones see an LF
            // next. With "a", two LFs and "b", where both letters count as one-byte characters,
            // the first LF is skipped, the carry still names "a", and the second yields the space.
            if (rules.lineFeeds == LineFeeds::Skip || s.carry == kNoneStored ||
                !oneByteCharacter(s.carry - 1) || !nextStartsOneByteCharacter(t, s.position))
                continue;
            store(c, ' ', at, s.position);
            // A space made from an LF does not count as a stored character for a later LF.
            s.carry = kNoneStored;
            return ReadStep::Character;
        }
        store(c, d.point, at, s.position);
        // Plus one keeps 0 free for "none yet": "A" (0x41) is carried as 0x42, and the LF test
        // takes the one off again.
        s.carry = static_cast<uint32_t>(d.point) + 1;
        return ReadStep::Character;
    }
}

}  // namespace qel
