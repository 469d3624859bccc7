/*
 * Reads a whole disk file through the Windows API and sorts each failure into a trouble.
 * Attributes come first, since they tell a folder apart before the open; the type of the open
 * handle then rules out devices and pipes. Failure codes pass through isMissing, and those it does
 * not accept get their text from systemText.
 */
#include <windows.h>

#include <exception>

#include "tools/UserFile.h"

namespace qeltool {

namespace {

struct Handle {
    HANDLE h;
    ~Handle() {
        // CreateFileA reports failure with INVALID_HANDLE_VALUE, not with null.
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

std::string systemText(DWORD code) {
    char text[256] = "";
    // Inserts are ignored because no arguments are passed for placeholders such as %1.
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                   code, 0, text, sizeof text, nullptr);
    std::string out(text, n);
    // The text goes inside parentheses in a message, so "Access is denied.\r\n" becomes "Access is
    // denied".
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.' || out.back() == ' '))
        out.pop_back();
    // With no system text n is 0, and the bare number is given, as in "error 1234".
    return out.empty() ? "error " + std::to_string(code) : out;
}

bool isMissing(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
           code == ERROR_INVALID_NAME || code == ERROR_BAD_NETPATH || code == ERROR_INVALID_DRIVE;
}

}  // namespace

UserFile readUserFile(const std::string& path) {
    UserFile f;
    const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // An empty path made no system call, so it gets a code of its own instead of a stale last
        // error.
        const DWORD code = path.empty() ? ERROR_FILE_NOT_FOUND : GetLastError();
        f.trouble = isMissing(code) ? UserFile::Trouble::Missing : UserFile::Trouble::NoRight;
        if (!isMissing(code)) f.detail = systemText(code);
        return f;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        f.trouble = UserFile::Trouble::Folder;
        return f;
    }
    // Sharing all three kinds of access lets the open succeed while another program has the file
    // open for writing.
    Handle file{CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        f.trouble = isMissing(code) ? UserFile::Trouble::Missing : UserFile::Trouble::NoRight;
        if (!isMissing(code)) f.detail = systemText(code);
        return f;
    }
    if (GetFileType(file.h) != FILE_TYPE_DISK) {
        f.trouble = UserFile::Trouble::NotAFile;
        return f;
    }
    // Starts at zero, so that a failed size query only leaves the reserve without effect.
    LARGE_INTEGER size{};
    GetFileSizeEx(file.h, &size);
    try {
        f.bytes.reserve(static_cast<size_t>(size.QuadPart));
        char buffer[65536];
        for (;;) {
            DWORD n = 0;
            if (!ReadFile(file.h, buffer, sizeof buffer, &n, nullptr)) {
                f.trouble = UserFile::Trouble::ReadFailed;
                f.detail = systemText(GetLastError());
                f.bytes.clear();
                return f;
            }
            if (n == 0) break;
            f.bytes.append(buffer, n);
        }
    } catch (const std::exception&) {  // no memory for it, or more than a string holds
        // Starting afresh drops the part already read.
        f = UserFile{};
        f.trouble = UserFile::Trouble::TooLarge;
        f.detail = std::to_string(static_cast<long long>(size.QuadPart)) + " bytes";
    }
    return f;
}

}  // namespace qeltool
