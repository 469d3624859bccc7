// The decoder of a text in the bytes of a code page: a character is one byte, or a lead byte
// and the byte stored after it; bytes below 0x80 are ASCII, as in every code page the text
// can be in. The line-break properties come from the code page's tables.
#pragma once

#include "render/TextCodePage.h"
#include "render/TextDecoder.h"

namespace qel {

class CodePageDecoder final : public TextDecoder {
public:
    explicit CodePageDecoder(const TextCodePage& codePage) : codePage_(codePage) {}

    ReadStep next(const std::string& text, ReadState& state, const ReadRules& rules,
                  TextCharacter& character) const override;

private:
    ReadStep nextByte(const std::string& text, ReadState& state, LineFeeds lineFeeds,
                      bool trail, uint8_t& byte, size_t& at) const;
    bool startsSingleByteCharacter(const std::string& text, size_t index) const;

    const TextCodePage& codePage_;
};

}  // namespace qel
