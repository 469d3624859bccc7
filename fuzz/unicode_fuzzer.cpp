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

namespace {

std::string encode(qel::TextEncoding encoding, char32_t c) {
    std::string out;
    if (encoding == qel::TextEncoding::Utf16LE) {
        auto unit = [&out](char32_t u) {
            out += static_cast<char>(u & 0xFF);
            out += static_cast<char>(u >> 8);
        };
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
        return out;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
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
