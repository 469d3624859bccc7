// QelText.dll loaded by name, as a host loads it, with its entry points resolved by name.
#pragma once

#include <windows.h>

#include <string>

#include "include/qeltext.h"

class PluginLibrary {
public:
    explicit PluginLibrary(const char* path = "QelText.dll");
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Empty when the library and all its entry points were found; otherwise what is missing.
    const std::string& error() const { return error_; }

    decltype(&QEL_Create) create = nullptr;
    decltype(&QEL_Destroy) destroy = nullptr;
    decltype(&QEL_GetName) getName = nullptr;
    decltype(&QEL_GetVersion) getVersion = nullptr;
    decltype(&QEL_SetParams) setParams = nullptr;
    decltype(&QEL_SetParent) setParent = nullptr;
    decltype(&QEL_GetNumberOfParams) getNumberOfParams = nullptr;
    decltype(&QEL_GetParamName) getParamName = nullptr;
    decltype(&QEL_GetParamValue) getParamValue = nullptr;
    decltype(&QEL_SetParamValue) setParamValue = nullptr;
    decltype(&QEL_OptionsDialog) optionsDialog = nullptr;
    decltype(&QEL_Run) run = nullptr;
    decltype(&QEL_Pause) pause = nullptr;
    decltype(&QEL_Stop) stop = nullptr;
    decltype(&QEL_GetState) getState = nullptr;

private:
    template <typename F>
    void resolve(F& slot, const char* name);

    HMODULE module_ = nullptr;
    std::string error_;
};
