// Windows names files in UTF-16; the ANSI arguments are what is left of it in the system's
// code page.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "tools/PathNames.h"

namespace qeltool {

namespace {

// The UTF-16 text in the system code page; false when a character has no exact form there.
bool heldExactly(const wchar_t* wide) {
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &usedDefault);
    return n > 0 && !usedDefault;
}

}  // namespace

std::vector<std::string> argumentsNotHeld(int argc, char** argv) {
    std::vector<std::string> lost;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return lost;
    if (count == argc)
        for (int i = 1; i < argc; ++i)
            if (!heldExactly(wide[i])) lost.push_back(argv[i]);
    LocalFree(wide);
    return lost;
}

bool decodePathName(const std::string& path, std::u32string& characters) {
    const int n = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (n <= 0) return false;
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], n);
    for (size_t i = 0; i < wide.size(); ++i) {
        const char32_t c = wide[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) {
            characters += static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00));
        } else {
            characters += c;
        }
    }
    return true;
}

}  // namespace qeltool
