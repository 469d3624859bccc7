// The oracle of the page renderer: the page drawn into a screen-compatible bitmap made for
// it alone and read back at 24 bits, exactly as rendering was first built.
#pragma once

#include "render/ColorEscapes.h"
#include "render/PageToRender.h"

namespace qel::testing {

void renderPageLiterally(const PageToRender& page, const LeadBytePredicate& isLeadByte);

}  // namespace qel::testing
