/*
 * Answers questions about a code page through two iconv descriptors, one from UTF-32LE to the code
 * page and one back. openCodePage() opens both and hands them to the object, whose constructor
 * reads each byte from 0x80 to 0xFF alone to fill the tables behind isLeadByte() and
 * isCharacter(). encode() and isPair() convert on demand. The descriptors hold conversion state,
 * so one object must not serve two threads at once.
 */
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/CodePage.h"

namespace qeltool {

namespace {

class IconvCodePage : public CodePage {
public:
    IconvCodePage(int number, iconv_t toBytes, iconv_t fromBytes)
        : CodePage(number), toBytes_(toBytes), fromBytes_(fromBytes) {
        for (int b = 0x80; b < 0x100; ++b) {
            char in = static_cast<char>(b);
            char32_t code;
            size_t got = 0;
            const int read = readBack(&in, 1, code, got);
            // iconv reports EINVAL for input that ends inside a character, so a lone byte that
            // gives it is a lead byte, as 0x81 is in code page 932. An undefined byte gives EILSEQ
            // and is marked in neither table.
            lead_[b] = read == EINVAL;
            character_[b] = read == 0 && got == 1 && (code < 0x80 || code > 0x9F);
        }
    }
    ~IconvCodePage() override {
        iconv_close(toBytes_);
        iconv_close(fromBytes_);
    }

    bool encode(char32_t code, std::string& out) override {
        char32_t in[1] = {code};
        char buffer[16];
        char* inPtr = reinterpret_cast<char*>(in);
        size_t inLeft = sizeof in;
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        // Null buffers put the descriptor back into its initial state, so an earlier failed
        // conversion cannot affect this one.
        iconv(toBytes_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(toBytes_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return false;
        const size_t n = sizeof buffer - outLeft;
        char32_t back;
        size_t got = 0;
        // Reading the bytes back refuses a look-alike that iconv may put in place of a character
        // it cannot write.
        if (n == 0 || readBack(buffer, n, back, got) != 0 || got != 1 || back != code)
            return false;
        out.append(buffer, n);
        return true;
    }

    bool isPair(uint8_t lead, uint8_t trail) override {
        const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char32_t code;
        size_t got = 0;
        // Two single-byte characters also read without error but give got == 2, so 0x41 0x42 is no
        // pair.
        return readBack(in, 2, code, got) == 0 && got == 1;
    }

private:
    // Reads bytes as characters of the code page: 0 when all were read (got characters, the
    // first in code), otherwise the errno of iconv.
    int readBack(const char* bytes, size_t n, char32_t& code, size_t& got) {
        char32_t out[4] = {};
        char* inPtr = const_cast<char*>(bytes);
        size_t inLeft = n;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(fromBytes_, nullptr, nullptr, nullptr, nullptr);
        const bool ok = iconv(fromBytes_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
        const int e = ok ? 0 : errno;
        got = (sizeof out - outLeft) / sizeof(char32_t);
        code = out[0];
        return ok && inLeft == 0 ? 0 : (e != 0 ? e : EINVAL);
    }

    iconv_t toBytes_;
    iconv_t fromBytes_;
};

}  // namespace

std::unique_ptr<CodePage> openCodePage(int number, std::string& error) {
    const std::string name = "CP" + std::to_string(number);
    // A fixed byte order keeps iconv from adding a byte-order mark, which readBack() would count
    // as a character. The char32_t buffers fit it on a little-endian machine.
    const char* wide = "UTF-32LE";
    iconv_t to = iconv_open(name.c_str(), wide);
    iconv_t from = iconv_open(wide, name.c_str());
    if (number == 65001 || to == reinterpret_cast<iconv_t>(-1) ||
        from == reinterpret_cast<iconv_t>(-1)) {
        if (to != reinterpret_cast<iconv_t>(-1)) iconv_close(to);
        if (from != reinterpret_cast<iconv_t>(-1)) iconv_close(from);
        error = "code page " + std::to_string(number) +
                " is not known here; use one such as 1252, 932 or 936";
        return nullptr;
    }
    return std::make_unique<IconvCodePage>(number, to, from);
}

int systemCodePage() {
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=ja_JP gives
    // 1252.
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (!v || !*v) continue;
        if (std::strncmp(v, "ja", 2) == 0) return 932;
        if (std::strncmp(v, "zh", 2) == 0) return 936;
        return 1252;
    }
    return 1252;
}

}  // namespace qeltool
