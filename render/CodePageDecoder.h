// The decoder of a text in the bytes of a code page: a character is one byte, or a lead byte
// and the byte stored after it; bytes below 0x80 are ASCII, as in every code page the text
// can be in. The line-break properties come from the code page's tables.
#pragma once

#include <cstring>
#include <string>

#include "render/TextCharacter.h"
#include "render/TextCodePage.h"

namespace qel {

class CodePageDecoder {
public:
    explicit CodePageDecoder(const TextCodePage& codePage)
        : codePage_(&codePage), leadBytes_(codePage.hasLeadBytes()) {}

    // The next character (see TextDecoder.h). Inline for the bytes most texts are made of,
    // one byte a character with nothing to pass over.
    ReadStep next(const std::string& text, ReadState& state, const ReadRules& rules,
                  TextCharacter& character) const {
        const size_t at = state.position;
        if (at < text.size()) {
            const auto b = static_cast<uint8_t>(text[at]);
            const uint8_t traits = codePage_->byteTraits(b);
            if (!(traits & TextCodePage::kLeadByte) && !isPassedOver(b) &&
                (b < 0x80 || !rules.pairsHighBytes || leadBytes_)) {
                state.position = at + 1;
                // Without a branch: spaces come and go too often to be foreseen.
                state.carry = (state.carry & ~kAfterSingle) |
                              (static_cast<uint32_t>(isPrintableSingle(b)) * kAfterSingle);
                character.textStart = at;
                character.textEnd = at + 1;
                character.codePoint = b < 0x80 ? b : kUnnamedCharacter;
                character.count = 1;
                setBytes(character, b, 0);
                character.properties = traits & kBreakTraits;
                return ReadStep::Character;
            }
        }
        return nextOtherwise(text, state, rules, character);
    }

private:
    static constexpr uint8_t kCr = 0x0D;
    static constexpr uint8_t kLf = 0x0A;
    // The carry bit: the last stored byte was a single-byte character other than a space.
    static constexpr uint32_t kAfterSingle = 1;
    // The code page's traits of a byte alone are the character's properties.
    static constexpr uint8_t kBreakTraits = TextCodePage::kMayNotBegin | TextCodePage::kMayNotEnd;
    static_assert(TextCodePage::kMayNotBegin == TextCharacter::kNoBegin &&
                      TextCodePage::kMayNotEnd == TextCharacter::kNoEnd,
                  "a byte's traits are read as the character's properties");

    static bool isPrintableSingle(uint8_t b) { return b > 0x20 && b != 0x7F; }
    // CR and NUL, which never reach the line buffer, and LF.
    static bool isPassedOver(uint8_t b) { return b <= kCr && (b == 0 || b == kLf || b == kCr); }
    // After a byte that is no trail.
    uint32_t carryAfter(uint32_t carry, uint8_t b) const {
        return !codePage_->isLeadByte(b) && isPrintableSingle(b) ? carry | kAfterSingle
                                                                 : carry & ~kAfterSingle;
    }
    // All four in one store: the number whose bytes in memory are first, second, 0, 0.
    static void setBytes(TextCharacter& c, uint8_t first, uint8_t second) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        const uint32_t word = (static_cast<uint32_t>(first) << 8 | second) << 16;
#else
        const uint32_t word = static_cast<uint32_t>(second) << 8 | first;
#endif
        static_assert(sizeof word == TextCharacter::kMaxBytes, "one store for the bytes");
        std::memcpy(c.bytes, &word, sizeof word);
    }
    // Fills in the character of count bytes (first, and second when count is 2).
    void store(TextCharacter& c, size_t start, size_t end, uint8_t first, uint8_t count,
               uint8_t second, uint8_t properties = 0) const {
        c.textStart = start;
        c.textEnd = end;
        c.codePoint = first < 0x80 ? first : kUnnamedCharacter;
        c.count = count;
        setBytes(c, first, second);
        if (codePage_->mayNotBeginLine(c.bytes, count)) properties |= TextCharacter::kNoBegin;
        if (codePage_->mayNotEndLine(c.bytes, count)) properties |= TextCharacter::kNoEnd;
        c.properties = properties;
    }

    ReadStep nextOtherwise(const std::string& text, ReadState& state, const ReadRules& rules,
                           TextCharacter& character) const;
    ReadStep nextByte(const std::string& text, ReadState& state, LineFeeds lineFeeds, bool trail,
                      uint8_t& byte, size_t& at) const;
    bool startsSingleByteCharacter(const std::string& text, size_t index) const;

    const TextCodePage* codePage_;
    bool leadBytes_;
};

}  // namespace qel
