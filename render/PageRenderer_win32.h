// Drawing a laid-out page with GDI into its page layer.
#pragma once

#include "render/ColorEscapes.h"
#include "render/PageToRender.h"

namespace qel {

// Draws the title band (when shown) and the lines of the line table into an off-screen
// bitmap compatible with the screen, reads it back and fills pageLayer with it. Does nothing
// without a pageLayer or with an empty display. Throws std::bad_alloc when the read-back
// buffer cannot be had.
void renderPageWithGdi(const PageToRender& page, const LeadBytePredicate& isLeadByte);

}  // namespace qel
