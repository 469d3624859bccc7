// The composition of a frame: text pixels over background pixels, rows turned upside down.
// A text pixel of exactly 0 lets the background pixel behind it through; every other text
// pixel shows as itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Color.h"

namespace qel {

// out row (height-1-r) = text row r where not 0, else background row r; rows of width
// pixels without padding. Takes the fastest form the processor has.
void composeFlipped(Pixel* out, const Pixel* text, const Pixel* back, size_t width,
                    size_t height);

// The same rule one pixel at a time; the reference the fast form is checked against.
void composeFlippedPlain(Pixel* out, const Pixel* text, const Pixel* back, size_t width,
                         size_t height);

// True when composeFlipped uses SSE2 in this build.
bool composeUsesSse2();

}  // namespace qel
