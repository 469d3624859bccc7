// QelText.dll loaded by name, as a host loads it, with all 22 entry points resolved by name.
// The demo host, the tools and the Win32 tests all load the plug-in through this one class.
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

    bool loaded() const { return module_ != nullptr; }
    HMODULE module() const { return module_; }
    // Empty when the library and all its entry points were found; otherwise what is missing.
    const std::string& error() const { return error_; }

    // Any export by name, as the type the caller gives; null when it is missing.
    template <typename F>
    F symbol(const char* name) const {
        if (!module_) return nullptr;
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    decltype(&QEL_Create) create = nullptr;
    decltype(&QEL_Destroy) destroy = nullptr;
    decltype(&QEL_GetName) getName = nullptr;
    decltype(&QEL_GetVersion) getVersion = nullptr;
    decltype(&QEL_SetParams) setParams = nullptr;
    decltype(&QEL_SetParent) setParent = nullptr;
    decltype(&QEL_GetNumberOfParams) getNumberOfParams = nullptr;
    decltype(&QEL_GetParamName) getParamName = nullptr;
    decltype(&QEL_GetParamType) getParamType = nullptr;
    decltype(&QEL_GetParamValue) getParamValue = nullptr;
    decltype(&QEL_SetParamValue) setParamValue = nullptr;
    decltype(&QEL_OptionsDialog) optionsDialog = nullptr;
    decltype(&QEL_Run) run = nullptr;
    decltype(&QEL_Pause) pause = nullptr;
    decltype(&QEL_Stop) stop = nullptr;
    decltype(&QEL_GetState) getState = nullptr;
    decltype(&QEL_GetDuration) getDuration = nullptr;
    decltype(&QEL_GetFrameRate) getFrameRate = nullptr;
    decltype(&QEL_GetNumberOfFrames) getNumberOfFrames = nullptr;
    decltype(&QEL_GetRemainingDuration) getRemainingDuration = nullptr;
    decltype(&QEL_GetRemainingFrames) getRemainingFrames = nullptr;
    decltype(&QEL_GetTimePerFrame) getTimePerFrame = nullptr;

private:
    template <typename F>
    void resolve(F& slot, const char* name);

    HMODULE module_ = nullptr;
    std::string error_;
};
