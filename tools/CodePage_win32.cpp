/*
 * Asks Windows about a code page by its number, with no handle to keep or release. openCodePage()
 * lets through only code pages whose characters take one or two bytes. The constructor then tries
 * each byte from 0x80 to 0xFF once to fill the tables, while encode() and isPair() call the system
 * each time.
 */
#include <windows.h>

#include <string>

#include "tools/CodePage.h"

namespace qeltool {

namespace {

class WindowsCodePage : public CodePage {
public:
    explicit WindowsCodePage(int number) : CodePage(number) {
        for (int b = 0x80; b < 0x100; ++b) {
            lead_[b] = IsDBCSLeadByteEx(static_cast<UINT>(number), static_cast<BYTE>(b)) != 0;
            const char in = static_cast<char>(b);
            wchar_t out[2];
            character_[b] = !lead_[b] &&
                            MultiByteToWideChar(static_cast<UINT>(number), MB_ERR_INVALID_CHARS, &in, 1, out, 2) == 1 &&
                            (out[0] < 0x80 || out[0] > 0x9F);
        }
    }

    bool encode(char32_t code, std::string& out) override {
        wchar_t wide[2];
        int units = 1;
        if (code >= 0x10000) {
            // Characters from 0x10000 up go in as a surrogate pair: 0x1F600 less 0x10000 is
            // 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
            wide[0] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            wide[1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            units = 2;
        } else {
            wide[0] = static_cast<wchar_t>(code);
        }
        char buffer[16];
        BOOL usedDefault = FALSE;
        // The flag forbids look-alike letters, and usedDefault tells when the default character
        // stood in for one the code page lacks.
        const int n = WideCharToMultiByte(static_cast<UINT>(number()), WC_NO_BEST_FIT_CHARS, wide,
                                          units, buffer, sizeof buffer, nullptr, &usedDefault);
        if (n <= 0 || usedDefault) return false;
        // The bytes must read back as the same character.
        wchar_t back[4];
        const int m = MultiByteToWideChar(static_cast<UINT>(number()), MB_ERR_INVALID_CHARS,
                                          buffer, n, back, 4);
        if (m != units || back[0] != wide[0] || (units == 2 && back[1] != wide[1])) return false;
        out.append(buffer, static_cast<size_t>(n));
        return true;
    }

    bool isPair(uint8_t lead, uint8_t trail) override {
        const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        wchar_t out[4];
        // One UTF-16 unit means that the two bytes made one character; two single-byte characters
        // give 2, an invalid pair 0.
        return MultiByteToWideChar(static_cast<UINT>(number()), MB_ERR_INVALID_CHARS, in, 2, out,
                                   4) == 1;
    }
};

}  // namespace

std::unique_ptr<CodePage> openCodePage(int number, std::string& error) {
    CPINFO info;
    // Zero is CP_ACP, an alias for the system's own code page. Characters longer than two bytes
    // would not fit the lead and trail byte model of CodePage.
    if (number <= 0 || number == CP_UTF8 || !GetCPInfo(static_cast<UINT>(number), &info) ||
        info.MaxCharSize > 2) {
        error = "code page " + std::to_string(number) +
                " is not known here; use one such as 1252, 932 or 936";
        return nullptr;
    }
    return std::make_unique<WindowsCodePage>(number);
}

int systemCodePage() { return static_cast<int>(GetACP()); }

}  // namespace qeltool
