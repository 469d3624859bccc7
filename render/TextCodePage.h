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

    // False for single-byte code pages: there every byte is a character of its own.
    bool hasLeadBytes() const { return lead_.any(); }
    bool isLeadByte(uint8_t b) const { return lead_[b]; }

    // For one character of count bytes (1, or 2 with a lead byte first).
    bool mayNotBeginLine(const char* bytes, size_t count) const;
    bool mayNotEndLine(const char* bytes, size_t count) const;

private:
    struct CharacterSet {
        std::bitset<256> single;
        std::bitset<65536> pairs;
        bool holds(const char* bytes, size_t count) const;
    };
    void fill(CharacterSet& set, const uint32_t* points, size_t count, const Encoder& encode);

    std::bitset<256> lead_;
    CharacterSet noBegin_;
    CharacterSet noEnd_;
};

}  // namespace qel
