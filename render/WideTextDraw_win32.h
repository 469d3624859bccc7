// Drawing Unicode text with TextOutW, each character the font lacks in the face that has
// it (FallbackFonts), in runs of one face. The context's text alignment must be the
// default (top, left, no current position): a fallback run is moved down or up so that
// its baseline meets the font's. Where the context draws opaque cells, a fallback run's
// cell is filled at the height of the font's own cell, so the cells of a line stay one
// band whatever the faces.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "render/FallbackFonts_win32.h"

namespace qel {

// Draws count code points from (x, y), the top of the selected font's cell, in the font
// selected in fonts.context() (after fonts.use() for it). Returns the width drawn, as
// the wide measurer gives it for the same font.
int32_t drawWideText(FallbackFonts& fonts, int32_t x, int32_t y, const char32_t* points, size_t count);

}  // namespace qel
