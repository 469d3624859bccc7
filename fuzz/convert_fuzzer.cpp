// Any bytes as a Unicode text for the converter: the decoders must refuse what is not UTF-8
// or UTF-16 and give back exactly the input when their result is encoded again; the
// conversion into a code page (chosen by the first byte) must account for every character
// of the text in normalisation form C, which normalising again leaves as it is; the
// conversion into UTF-8 writes the mark and that text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "tools/CodePage.h"
#include "tools/Convert.h"
#include "tools/Unicode.h"
#include "tools/UnicodeNormalize.h"

namespace {

std::string utf16(const std::u32string& text, bool little) {
    std::string out;
    auto unit = [&](char32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += little ? lo : hi;
        out += little ? hi : lo;
    };
    for (char32_t c : text) {
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

qeltool::CodePage& codePage(uint8_t selector) {
    static std::unique_ptr<qeltool::CodePage> pages[3];
    static const int numbers[3] = {1252, 932, 936};
    const int i = selector % 3;
    if (!pages[i]) {
        std::string error;
        pages[i] = qeltool::openCodePage(numbers[i], error);
        if (!pages[i]) std::abort();
    }
    return *pages[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t selector = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    std::u32string text;
    qeltool::DecodeError error;
    if (qeltool::decodeUtf8(bytes, 0, text, error)) {
        std::string again;
        for (char32_t c : text) qeltool::appendUtf8(again, c);
        if (again != bytes) std::abort();
    } else if (error.offset >= bytes.size()) {
        std::abort();
    }
    for (bool little : {true, false}) {
        text.clear();
        if (qeltool::decodeUtf16(bytes, 0, little, text, error) && utf16(text, little) != bytes)
            std::abort();
    }

    const qeltool::Conversion c = qeltool::convertToCodePage(bytes, codePage(selector));
    if (c.decoded) {
        text.clear();
        qeltool::decodeUnicodeText(bytes, text, error);
        text = qeltool::normalizeToNfc(text);
        if (qeltool::normalizeToNfc(text) != text) std::abort();
        std::string utf8 = "\xEF\xBB\xBF";
        for (char32_t ch : text) qeltool::appendUtf8(utf8, ch);
        if (qeltool::convertToUtf8(bytes).bytes != utf8) std::abort();
        size_t lines = 1;
        for (char32_t ch : text) lines += ch == U'\n';
        if (c.missing.size() > text.size() || c.bytes.size() < text.size()) std::abort();
        for (const auto& m : c.missing)
            if (m.line == 0 || m.line > lines || m.column == 0) std::abort();
    }
    return 0;
}
