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
    for (int b = 0x80; b < 0x100; ++b) lead_[b] = isLeadByte(static_cast<uint8_t>(b));
    const CodePointList noBegin = qel::mayNotBeginLine();
    const CodePointList noEnd = qel::mayNotEndLine();
    fill(noBegin_, noBegin.points, noBegin.count, encode);
    fill(noEnd_, noEnd.points, noEnd.count, encode);
}

void TextCodePage::fill(CharacterSet& set, const uint32_t* points, size_t count,
                        const Encoder& encode) {
    for (size_t i = 0; i < count; ++i) {
        const std::string bytes = encode(points[i]);
        if (bytes.size() == 1 && !lead_[static_cast<uint8_t>(bytes[0])]) {
            set.single[static_cast<uint8_t>(bytes[0])] = true;
        } else if (bytes.size() == 2 && lead_[static_cast<uint8_t>(bytes[0])]) {
            set.pairs[static_cast<uint8_t>(bytes[0]) << 8 | static_cast<uint8_t>(bytes[1])] = true;
        }
        // Anything else is no character of this code page that a line can hold whole.
    }
}

bool TextCodePage::CharacterSet::holds(const char* bytes, size_t count) const {
    if (count == 1) return single[static_cast<uint8_t>(bytes[0])];
    if (count == 2)
        return pairs[static_cast<uint8_t>(bytes[0]) << 8 | static_cast<uint8_t>(bytes[1])];
    return false;
}

bool TextCodePage::mayNotBeginLine(const char* bytes, size_t count) const {
    return noBegin_.holds(bytes, count);
}

bool TextCodePage::mayNotEndLine(const char* bytes, size_t count) const {
    return noEnd_.holds(bytes, count);
}

}  // namespace qel
