#include "plugin/PluginInstance.h"

#include "plugin/Log.h"
#include "plugin/ParamTable.h"

namespace qel {

PluginInstance::PluginInstance(PlatformServices& platformServices)
    : TextPlugin(platformServices) {
    initialiseParams(*this);
    resolveLogPath();
}

}  // namespace qel
