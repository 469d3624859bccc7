// What line breaking needs to know of the code page the text is written in: which bytes
// open a double-byte character, and which characters may not begin or end a line, as
// bytes of that code page.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace qel {

class TextCodePage {
public:
    // True when the byte opens a double-byte character.
    using LeadByteTest = std::function<bool(uint8_t)>;
    // The bytes of a Unicode character in the code page; empty when the code page lacks it.
    using Encoder = std::function<std::string(uint32_t)>;

    // A single-byte code page that holds ASCII: no lead bytes, and of the line-break
    // characters only the ASCII ones.
    TextCodePage();
    // Asks isLeadByte about every byte from 0x80 on and converts the line-break characters
    // with encode; the two are not kept.
    TextCodePage(const LeadByteTest& isLeadByte, const Encoder& encode);

    // What a byte is on its own, as bits: it opens a double-byte character; as a character
    // of one byte it may not begin a line; it may not end one.
    static constexpr uint8_t kLeadByte = 1;
    static constexpr uint8_t kMayNotBegin = 2;
    static constexpr uint8_t kMayNotEnd = 4;
    uint8_t byteTraits(uint8_t b) const { return traits_[b]; }

    // False for single-byte code pages: there every byte is a character of its own.
    bool hasLeadBytes() const { return hasLeadBytes_; }
    bool isLeadByte(uint8_t b) const { return traits_[b] & kLeadByte; }

    // For one character of count bytes (1, or 2 with a lead byte first).
    bool mayNotBeginLine(const char* bytes, size_t count) const {
        return holds(noBeginPairs_, kMayNotBegin, bytes, count);
    }
    bool mayNotEndLine(const char* bytes, size_t count) const {
        return holds(noEndPairs_, kMayNotEnd, bytes, count);
    }

private:
    using Pairs = std::bitset<65536>;
    bool holds(const Pairs& pairs, uint8_t trait, const char* bytes, size_t count) const {
        if (count == 1) return traits_[static_cast<uint8_t>(bytes[0])] & trait;
        if (count == 2)
            return pairs[static_cast<uint8_t>(bytes[0]) << 8 | static_cast<uint8_t>(bytes[1])];
        return false;
    }
    void fill(Pairs& pairs, uint8_t trait, const uint32_t* points, size_t count,
              const Encoder& encode);

    uint8_t traits_[256] = {};
    bool hasLeadBytes_ = false;
    Pairs noBeginPairs_;
    Pairs noEndPairs_;
};

}  // namespace qel
