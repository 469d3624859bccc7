/*
 * Looks up resources by type, id and language and returns views or decoded copies of them.
 * findResource does the raw lookup for templates, list data and strings; the callers that offer a
 * fallback try their languages in order and take the first usable hit. Template pointers refer to
 * the module's own memory, so they hold only while that module stays loaded.
 */
#include "platform/DialogResources.h"

#include <cstdint>

namespace qel {

namespace {

constexpr WORD kListDataType = 240;
constexpr LANGID kChineseLanguage = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);

struct ResourceBytes {
    const uint8_t* data = nullptr;
    DWORD size = 0;
};

ResourceBytes findResource(HMODULE module, LPCSTR type, WORD id, LANGID language) {
    ResourceBytes bytes;
    HRSRC info = FindResourceExA(module, type, MAKEINTRESOURCEA(id), language);
    if (!info) return bytes;
    HGLOBAL handle = LoadResource(module, info);
    if (!handle) return bytes;
    // Resource memory belongs to the loaded module, so there is nothing to free here.
    bytes.data = static_cast<const uint8_t*>(LockResource(handle));
    bytes.size = bytes.data ? SizeofResource(module, info) : 0;
    return bytes;
}

}  // namespace

HMODULE resourceModule() {
    HMODULE module = nullptr;
    // The address flag makes the call read its name argument as an address inside the module. The
    // reference count stays unchanged, so no FreeLibrary is owed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&resourceModule), &module);
    return module;
}

bool findDialogTemplate(HMODULE module, WORD id, DialogTemplateRef& found) {
    const LANGID languages[] = {GetUserDefaultUILanguage(), kEnglishLanguage};
    for (LANGID language : languages) {
        ResourceBytes bytes = findResource(module, MAKEINTRESOURCEA(5) /* RT_DIALOG */, id,
                                           language);
        // A resource too small for the fixed template header counts as missing, and the next
        // language is tried.
        if (bytes.data && bytes.size >= sizeof(DLGTEMPLATE)) {
            found.data = reinterpret_cast<const DLGTEMPLATE*>(bytes.data);
            found.size = bytes.size;
            found.language = language;
            return true;
        }
    }
    return false;
}

std::vector<ListDataEntry> loadListData(HMODULE module, WORD id, LANGID language) {
    ResourceBytes bytes = findResource(module, MAKEINTRESOURCEA(kListDataType), id, language);
    return parseListData(bytes.data, bytes.size);
}

UINT ansiCodePageOf(LANGID language) {
    char text[8] = {};
    // The code page comes back as decimal text, so "1252" builds up as 1, 12, 125, 1252. A
    // language without an ANSI code page reports 0 and ends up as CP_ACP.
    if (GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE, text,
                       sizeof text) == 0)
        return CP_ACP;
    UINT codePage = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) codePage = codePage * 10 + (*p - '0');
    return codePage ? codePage : CP_ACP;
}

std::wstring loadModuleString(HMODULE module, UINT id) {
    // Strings live in blocks of 16: block id / 16 + 1, each entry a count and UTF-16 units.
    const WORD block = static_cast<WORD>(id / 16 + 1);
    const LANGID languages[] = {GetUserDefaultUILanguage(), kEnglishLanguage, kChineseLanguage};
    for (LANGID language : languages) {
        ResourceBytes bytes = findResource(module, MAKEINTRESOURCEA(6) /* RT_STRING */, block,
                                           language);
        if (!bytes.data) continue;
        size_t at = 0;
        // Entries have no index table, so the ones before the wanted one must be stepped over. Id
        // 61712 is entry 0 of block 3858; id 61715 would be entry 3 of the same block.
        for (UINT index = 0; index < 16; ++index) {
            // at never passes the size, so this unsigned subtraction cannot wrap.
            if (bytes.size - at < 2) break;
            const size_t count = bytes.data[at] | (bytes.data[at + 1] << 8);
            at += 2;
            // The count is in UTF-16 units, hence the doubling. An entry running past the block
            // ends the search in this language.
            if (count * 2 > bytes.size - at) break;
            if (index == id % 16) {
                std::wstring text(count, L'\0');
                for (size_t i = 0; i < count; ++i)
                    text[i] = static_cast<wchar_t>(bytes.data[at + 2 * i] |
                                                   (bytes.data[at + 2 * i + 1] << 8));
                // An unused id has a count of 0 in its block; it is treated as absent, so the next
                // language gets its turn.
                if (!text.empty()) return text;
                break;
            }
            at += count * 2;
        }
    }
    return std::wstring();
}

}  // namespace qel
