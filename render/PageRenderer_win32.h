// Drawing a laid-out page with GDI into its page layer.
#pragma once

#include "render/ColorEscapes.h"
#include "render/PageToRender.h"

namespace qel {

// Draws the title band (when shown) and the lines of the line table into a 32-bit top-down
// section of (W + 100) x (H + 100) pixels and copies its rows into pageLayer. The section
// and its context are kept in page.surface from page to page while the size stays. Does
// nothing without a pageLayer or with an empty display. Throws std::bad_alloc when the
// section cannot be had.
void renderPageWithGdi(const PageToRender& page, const LeadBytePredicate& isLeadByte);

}  // namespace qel
