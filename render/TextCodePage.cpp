#include "render/TextCodePage.h"

#include "render/LineBreakCharacters.h"

namespace qel {

namespace {

std::string asciiOnly(uint32_t point) {
    return point < 0x80 ? std::string(1, static_cast<char>(point)) : std::string();
}

}  // namespace

TextCodePage::TextCodePage() : TextCodePage([](uint8_t) { return false; }, asciiOnly) {}

TextCodePage::TextCodePage(const LeadByteTest& isLeadByte, const Encoder& encode) {
    // Bytes below 0x80 are ASCII in every code page the text can be in, never lead bytes.
    for (int b = 0x80; b < 0x100; ++b)
        if (isLeadByte(static_cast<uint8_t>(b))) {
            traits_[b] |= kLeadByte;
            hasLeadBytes_ = true;
        }
    const CodePointList noBegin = qel::mayNotBeginLine();
    const CodePointList noEnd = qel::mayNotEndLine();
    fill(noBeginPairs_, kMayNotBegin, noBegin.points, noBegin.count, encode);
    fill(noEndPairs_, kMayNotEnd, noEnd.points, noEnd.count, encode);
}

void TextCodePage::fill(Pairs& pairs, uint8_t trait, const uint32_t* points, size_t count,
                        const Encoder& encode) {
    for (size_t i = 0; i < count; ++i) {
        const std::string bytes = encode(points[i]);
        const auto first = bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]);
        if (bytes.size() == 1 && !isLeadByte(first)) {
            traits_[first] |= trait;
        } else if (bytes.size() == 2 && isLeadByte(first)) {
            pairs[first << 8 | static_cast<uint8_t>(bytes[1])] = true;
        }
        // Anything else is no character of this code page that a line can hold whole.
    }
}

}  // namespace qel
