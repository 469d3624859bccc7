// Finding the options dialog's resources in the module that holds them: the templates and
// their list data in the user's UI language (English when that language has none), and
// the module's strings.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/ListData.h"

namespace qel {

constexpr LANGID kEnglishLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);  // 1033

// The module this code is linked into (the DLL in the product), found from an address of
// its own, so that a host's module never answers.
HMODULE resourceModule();

struct DialogTemplateRef {
    const DLGTEMPLATE* data = nullptr;
    DWORD size = 0;
    LANGID language = 0;
};

// The template `id` in the user's UI language, else in English. False when neither exists.
bool findDialogTemplate(HMODULE module, WORD id, DialogTemplateRef& found);

// The list data `id` (resource type 240) in `language`; empty when there is none.
std::vector<ListDataEntry> loadListData(HMODULE module, WORD id, LANGID language);

// The ANSI code page of a language (932 for Japanese, 936 for Chinese, 1252 for English).
UINT ansiCodePageOf(LANGID language);

// String `id` of the module's string table, in the user's UI language, else English, else
// Chinese (Simplified); empty when none has it.
std::wstring loadModuleString(HMODULE module, UINT id);

}  // namespace qel
