// libFuzzer target for the layout's Unicode decoder: any bytes as UTF-8 or UTF-16LE (the
// first byte chooses). Read to the end, every step takes 1 to 4 bytes that are there; a
// character is a valid code point whose encoding is exactly its bytes; U+FFFD stands for
// whatever is no character; only the last step may be incomplete; and a character read
// with fewer of its bytes is incomplete over just those bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render/UnicodeDecoder.h"
#include "render/WideText.h"
#include "tools/Unicode.h"

namespace {

std::string encode(qel::TextEncoding encoding, char32_t c) {
    std::string out;
    if (encoding == qel::TextEncoding::Utf8) {
        qeltool::appendUtf8(out, c);
        return out;
    }
    std::u16string units;
    qel::appendUtf16(units, c);
    for (char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto encoding = (data[0] & 1) ? qel::TextEncoding::Utf16LE : qel::TextEncoding::Utf8;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t left = bytes.size() - at;
        const qel::DecodedCharacter c = qel::readCharacter(encoding, bytes.data() + at, left);
        if (c.length < 1 || c.length > qel::kMaxCharacterBytes || c.length > left) std::abort();
        switch (c.status) {
            case qel::DecodeStatus::Character:
                if (c.point > 0x10FFFF || (c.point >= 0xD800 && c.point <= 0xDFFF)) std::abort();
                if (encode(encoding, c.point) != bytes.substr(at, c.length)) std::abort();
                for (size_t cut = 1; cut < c.length; ++cut) {
                    const qel::DecodedCharacter part = qel::readCharacter(encoding, bytes.data() + at, cut);
                    if (part.status != qel::DecodeStatus::Incomplete || part.length != cut) std::abort();
                }
                break;
            case qel::DecodeStatus::Invalid:
                if (c.point != qel::kReplacementCharacter) std::abort();
                break;
            case qel::DecodeStatus::Incomplete:
                if (c.point != qel::kReplacementCharacter || c.length != left) std::abort();
                break;
            case qel::DecodeStatus::End:
                std::abort();
        }
        at += c.length;
    }
    return 0;
}
