// The 22 exports, all of them here: argument adaptation, the null check where the interface
// has one, and one call into a part of the instance (or, for QEL_OptionsDialog, into the
// sheet over its settings). The module-definition file QelText.def names them, the six
// duration-like ones as aliases of qelNoDuration.
#include <new>

#include "dialog/OptionsSheet.h"
#include "include/qeltext.h"
#include "plugin/ParamTable.h"
#include "plugin/PluginInstance.h"
#include "plugin/Version.h"

using qel::InstanceProbe;
using qel::PluginInstance;

// The opaque pointer points at the instance's probe (see InstanceProbe.h).
namespace {
PluginInstance* self(QelInstance* instance) {
    return static_cast<PluginInstance*>(reinterpret_cast<InstanceProbe*>(instance));
}
}  // namespace

extern "C" {

QelInstance* QEL_CALL QEL_Create(void) {
    try {
        InstanceProbe* instance = new (std::nothrow) PluginInstance();
        return reinterpret_cast<QelInstance*>(instance);
    } catch (...) {
        return nullptr;
    }
}

void QEL_CALL QEL_Destroy(QelInstance* instance) { delete self(instance); }

const char* QEL_CALL QEL_GetName(void) { return "QelText"; }

static_assert(QEL_VERSION_NUMBER > 0 && QEL_VERSION_NUMBER <= 0xFFFF, "a 16-bit version");
uint16_t QEL_CALL QEL_GetVersion(void) { return QEL_VERSION_NUMBER; }

void QEL_CALL QEL_SetParams(QelInstance* instance, uint32_t width, uint32_t height, uint32_t,
                            uint32_t, uint32_t frameIntervalMs, uint32_t, uint32_t, uint32_t,
                            int32_t checkLength) {
    qel::Playback& playback = self(instance)->playback();
    playback.SetGeometry(static_cast<int32_t>(width & 0xFFFFu),
                         static_cast<int32_t>(height & 0xFFFFu));
    playback.frameInterval = static_cast<uint16_t>(frameIntervalMs & 0xFFFFu);
    qel::checkLength.store(checkLength);
}

void QEL_CALL QEL_SetParent(QelInstance* instance, void* window) {
    self(instance)->playback().parentWindow = window;
}

uint8_t QEL_CALL QEL_GetNumberOfParams(void) { return qel::kParamCount; }

const char* QEL_CALL QEL_GetParamName(QelInstance*, uint32_t index) {
    return qel::paramName(index);
}

int32_t QEL_CALL QEL_GetParamType(QelInstance*, uint32_t index) { return qel::paramType(index); }

const char* QEL_CALL QEL_GetParamValue(QelInstance* instance, uint32_t index) {
    return self(instance)->paramValue(index);
}

uint8_t QEL_CALL QEL_SetParamValue(QelInstance* instance, uint32_t index, const char* text) {
    return qel::setParamValue(self(instance)->settings(), index, text);
}

uint8_t QEL_CALL QEL_OptionsDialog(QelInstance* instance) {
    try {
        return qel::dialog::runOptionsSheet(instance ? &self(instance)->settings() : nullptr);
    } catch (...) {
        return instance ? 1 : 0;
    }
}

uint8_t QEL_CALL QEL_Run(QelInstance* instance) {
    return instance ? self(instance)->playback().Run() : 0;
}

uint8_t QEL_CALL QEL_Pause(QelInstance* instance) {
    return instance ? self(instance)->playback().Pause() : 0;
}

uint8_t QEL_CALL QEL_Stop(QelInstance* instance) {
    return instance ? self(instance)->playback().Stop() : 0;
}

uint8_t QEL_CALL QEL_GetState(QelInstance* instance) {
    return instance ? self(instance)->playback().GetState() : 0;
}

// Exported under six names (see the module-definition file).
int32_t QEL_CALL qelNoDuration(void) { return -1; }

}  // extern "C"
