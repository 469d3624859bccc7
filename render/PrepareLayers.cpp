// Placeholder until the background preparation lands.
#include "plugin/TextPlugin.h"

namespace qel {

void TextPlugin::PrepareLayers() {}

}  // namespace qel
