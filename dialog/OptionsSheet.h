// The modal options sheet of one instance: "Text Plugin edit" with the Text, Title and
// Background pages, filled from the instance and copied back after OK only.
#pragma once

#include <cstdint>

#include "engine/TextPlugin.h"

namespace qel::dialog {

// Shows the sheet on the calling thread. 0 for a null instance, else 1. May throw.
uint8_t runOptionsSheet(TextPlugin* plugin);

}  // namespace qel::dialog
