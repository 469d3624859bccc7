// The instance as the exports create it: the playback's TextPlugin with its parameter names,
// type codes and defaults from the parameter table, and the log resolved against the
// current directory.
#pragma once

#include "engine/TextPlugin.h"

namespace qel {

class PluginInstance final : public TextPlugin {
public:
    explicit PluginInstance(PlatformServices& services = defaultServices());
};

}  // namespace qel
