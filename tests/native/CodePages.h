// Code pages 1252, 932 and 936 for native layout tests and fuzzers: their lead bytes, and
// their characters through the C library's converters, as the product gets them from the
// system; and the layout's tables made from them.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "render/TextCodePage.h"

namespace qel::test {

class CodePage {
public:
    enum class Id { Cp1252, Cp932, Cp936 };

    static const CodePage& get(Id id) {
        static const CodePage pages[] = {{"CP1252", Id::Cp1252}, {"CP932", Id::Cp932},
                                         {"CP936", Id::Cp936}};
        return pages[static_cast<int>(id)];
    }

    bool isLeadByte(uint8_t b) const {
        switch (id_) {
            case Id::Cp932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            case Id::Cp936: return b >= 0x81 && b <= 0xFE;
            case Id::Cp1252: break;
        }
        return false;
    }

    // The bytes of a character in this code page, empty when it has none. Kept once made.
    std::string encode(uint32_t point) const {
        std::lock_guard<std::mutex> lock(cache_->mutex);
        auto found = cache_->bytes.find(point);
        if (found != cache_->bytes.end()) return found->second;
        return cache_->bytes[point] = convert(point);
    }

    // UTF-8 text in this code page (for fixtures; unconvertible characters are dropped).
    std::string fromUtf8(const std::string& utf8) const {
        iconv_t cd = iconv_open(name_, "UTF-8");
        if (cd == reinterpret_cast<iconv_t>(-1)) return {};
        std::string out(utf8.size() * 2 + 4, '\0');
        char* in = const_cast<char*>(utf8.data());
        size_t inLeft = utf8.size();
        char* to = &out[0];
        size_t outLeft = out.size();
        while (inLeft > 0 && iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) {
            ++in;  // skip what does not convert
            --inLeft;
        }
        iconv_close(cd);
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    struct Cache {
        std::mutex mutex;
        std::map<uint32_t, std::string> bytes;
    };

    CodePage(const char* name, Id id) : name_(name), id_(id), cache_(std::make_shared<Cache>()) {}

    std::string convert(uint32_t point) const {
        iconv_t cd = iconv_open(name_, "UTF-32LE");
        if (cd == reinterpret_cast<iconv_t>(-1)) return {};
        char in[4] = {static_cast<char>(point & 0xFF), static_cast<char>(point >> 8 & 0xFF),
                      static_cast<char>(point >> 16 & 0xFF), static_cast<char>(point >> 24)};
        char out[8] = {};
        char* from = in;
        size_t inLeft = sizeof in;
        char* to = out;
        size_t outLeft = sizeof out;
        const size_t r = iconv(cd, &from, &inLeft, &to, &outLeft);
        iconv_close(cd);
        if (r == static_cast<size_t>(-1) || r > 0) return {};  // failed, or replaced
        return std::string(out, sizeof out - outLeft);
    }

    const char* name_;
    Id id_;
    std::shared_ptr<Cache> cache_;
};

// The layout's table of a code page, made once: it takes a few thousand conversions.
inline const TextCodePage& textCodePage(CodePage::Id id) {
    auto make = [](CodePage::Id i) {
        const CodePage& c = CodePage::get(i);
        return TextCodePage([&c](uint8_t b) { return c.isLeadByte(b); },
                            [&c](uint32_t point) { return c.encode(point); });
    };
    static const TextCodePage pages[] = {make(CodePage::Id::Cp1252), make(CodePage::Id::Cp932),
                                         make(CodePage::Id::Cp936)};
    return pages[static_cast<int>(id)];
}

}  // namespace qel::test
