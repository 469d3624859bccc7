/*
 * Loads the plug-in and fills one function pointer per entry point, looked up by its exported
 * name. Failures do not throw: they leave null pointers and a text in error_, which callers need
 * to check before calling through the pointers.
 */
#include "host/PluginLibrary.h"

template <typename F>
void PluginLibrary::resolve(F& slot, const char* name) {
    slot = symbol<F>(name);
    // Only the first missing name is kept; later lookups still run, so the other pointers are
    // filled.
    if (!slot && error_.empty()) error_ = std::string("missing entry point ") + name;
}

PluginLibrary::PluginLibrary(const char* path) : module_(LoadLibraryA(path)) {
    if (!module_) {
        error_ = std::string("cannot load ") + path;
        // With no module, every pointer keeps its null default.
        return;
    }
    resolve(create, "QEL_Create");
    resolve(destroy, "QEL_Destroy");
    resolve(getName, "QEL_GetName");
    resolve(getVersion, "QEL_GetVersion");
    resolve(setParams, "QEL_SetParams");
    resolve(setParent, "QEL_SetParent");
    resolve(getNumberOfParams, "QEL_GetNumberOfParams");
    resolve(getParamName, "QEL_GetParamName");
    resolve(getParamType, "QEL_GetParamType");
    resolve(getParamValue, "QEL_GetParamValue");
    resolve(setParamValue, "QEL_SetParamValue");
    resolve(optionsDialog, "QEL_OptionsDialog");
    resolve(run, "QEL_Run");
    resolve(pause, "QEL_Pause");
    resolve(stop, "QEL_Stop");
    resolve(getState, "QEL_GetState");
    resolve(getDuration, "QEL_GetDuration");
    resolve(getFrameRate, "QEL_GetFrameRate");
    resolve(getNumberOfFrames, "QEL_GetNumberOfFrames");
    resolve(getRemainingDuration, "QEL_GetRemainingDuration");
    resolve(getRemainingFrames, "QEL_GetRemainingFrames");
    resolve(getTimePerFrame, "QEL_GetTimePerFrame");
}

PluginLibrary::~PluginLibrary() {
    // Pointers copied out of this object must not be called after this.
    if (module_) FreeLibrary(module_);
}
