// The version resources of the shipped files as Explorer and installers read them: the
// version numbers and texts agree with what QEL_GetVersion reports, each file names itself
// and the product, and says which architecture it is for, which is the machine its own
// header names.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "include/qeltext.h"

#ifndef QEL_VERSIONED_FILES
#define QEL_VERSIONED_FILES ""
#endif

namespace {

// The folder the test program runs from, where the build puts the shipped files.
std::string programFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::vector<std::string> versionedFiles() {
    std::vector<std::string> names;
    std::stringstream list(QEL_VERSIONED_FILES);
    for (std::string name; std::getline(list, name, '|');)
        if (!name.empty()) names.push_back(name);
    return names;
}

// The machine a PE file is built for (IMAGE_FILE_MACHINE_I386 or _AMD64), 0 when the file
// cannot be read as one.
WORD peMachine(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    if (!in.read(reinterpret_cast<char*>(&dos), sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return 0;
    DWORD signature = 0;
    IMAGE_FILE_HEADER file{};
    if (!in.seekg(dos.e_lfanew) || !in.read(reinterpret_cast<char*>(&signature), sizeof signature) ||
        signature != IMAGE_NT_SIGNATURE || !in.read(reinterpret_cast<char*>(&file), sizeof file))
        return 0;
    return file.Machine;
}

// What a description says the file is for.
std::string architectureOf(WORD machine) {
    switch (machine) {
        case IMAGE_FILE_MACHINE_I386: return "(32-bit)";
        case IMAGE_FILE_MACHINE_AMD64: return "(64-bit)";
        default: return "(machine " + std::to_string(machine) + ")";
    }
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class VersionInfo {
public:
    explicit VersionInfo(const std::string& path) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        if (size == 0) return;
        data_.resize(size);
        if (!GetFileVersionInfoA(path.c_str(), 0, size, data_.data())) data_.clear();
    }
    bool present() const { return !data_.empty(); }
    const VS_FIXEDFILEINFO* fixed() const {
        void* value = nullptr;
        UINT length = 0;
        if (!present() || !VerQueryValueA(data_.data(), "\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }
    // The text of one entry in the US English, Unicode table; empty when it is missing.
    std::string text(const char* name) const {
        const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
        void* value = nullptr;
        UINT length = 0;
        if (!present() || !VerQueryValueA(data_.data(), key.c_str(), &value, &length) ||
            length == 0)
            return {};
        return std::string(static_cast<const char*>(value));
    }

private:
    mutable std::vector<char> data_;
};

TEST(VersionResource, EveryShippedFileCarriesTheVersionOfTheDll) {
    HMODULE dll = LoadLibraryA("QelText.dll");
    ASSERT_NE(nullptr, dll);
    auto getVersion = reinterpret_cast<decltype(&QEL_GetVersion)>(
        reinterpret_cast<void*>(GetProcAddress(dll, "QEL_GetVersion")));
    ASSERT_NE(nullptr, getVersion);
    const unsigned version = getVersion();
    FreeLibrary(dll);
    const unsigned major = version >> 8, minor = version & 0xFF;
    char versionText[16];
    std::snprintf(versionText, sizeof versionText, "%u.%02u", major, minor);

    const std::vector<std::string> files = versionedFiles();
    ASSERT_FALSE(files.empty()) << "the build names no versioned files";
    EXPECT_EQ("QelText.dll", files.front());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const VersionInfo info(programFolder() + name);
        ASSERT_TRUE(info.present()) << "no version resource";
        const VS_FIXEDFILEINFO* fixed = info.fixed();
        ASSERT_NE(nullptr, fixed);
        EXPECT_EQ(VS_FFI_SIGNATURE, fixed->dwSignature);
        EXPECT_EQ((major << 16) | minor, fixed->dwFileVersionMS);
        EXPECT_EQ(0u, fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
        EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);
        const bool isDll = name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0;
        EXPECT_EQ(isDll ? DWORD(VFT_DLL) : DWORD(VFT_APP), fixed->dwFileType);
        EXPECT_EQ(0u, fixed->dwFileFlags & fixed->dwFileFlagsMask);  // a release, no debug flag

        EXPECT_EQ(versionText, info.text("FileVersion"));
        EXPECT_EQ(versionText, info.text("ProductVersion"));
        EXPECT_EQ("QelText", info.text("ProductName"));
        EXPECT_EQ(name, info.text("OriginalFilename"));
        EXPECT_NE(std::string::npos, info.text("LegalCopyright").find("Copyright"));
        EXPECT_NE("", info.text("CompanyName"));

        // "QelText text-display plug-in (32-bit)": the product first, the architecture of
        // the file last, and no other architecture's name anywhere.
        const std::string description = info.text("FileDescription");
        EXPECT_EQ(0u, description.rfind("QelText ", 0)) << description;
        const WORD machine = peMachine(programFolder() + name);
        const std::string own = architectureOf(machine), other =
            machine == IMAGE_FILE_MACHINE_AMD64 ? "32-bit" : "64-bit";
        EXPECT_TRUE(endsWith(description, " " + own)) << description << " for " << own;
        EXPECT_EQ(std::string::npos, description.find(other)) << description;
    }
    // The test program is built for the same machine as the files beside it.
    EXPECT_EQ(sizeof(void*) == 8 ? WORD(IMAGE_FILE_MACHINE_AMD64) : WORD(IMAGE_FILE_MACHINE_I386),
              peMachine(programFolder() + files.front()));
    EXPECT_EQ("QelText text-display plug-in " + architectureOf(peMachine(programFolder() + files.front())),
              VersionInfo(programFolder() + files.front()).text("FileDescription"));
}

}  // namespace
