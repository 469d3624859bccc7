// The modal options sheet of one instance: "Text Plugin edit" with the Text, Title and
// Background pages, filled from the settings and copied back after OK only.
#pragma once

#include <cstdint>

#include "engine/Settings.h"

namespace qel::dialog {

// Shows the sheet on the calling thread. 0 for null settings, else 1. May throw.
uint8_t runOptionsSheet(Settings* settings);

}  // namespace qel::dialog
