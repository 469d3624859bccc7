// Placeholder until the transition engine lands.
#include "plugin/TextPlugin.h"

namespace qel {

bool TextPlugin::DoTransition(int32_t, int32_t) { return true; }

}  // namespace qel
