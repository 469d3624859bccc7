// The fonts of layout and rendering: a cell height, the face, weight and style from a font
// record, the default character set and the Swiss family. Measuring asks for the default
// quality, drawing for non-anti-aliased glyphs.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/FontRecord.h"

namespace qel {

enum class FontQuality : BYTE { Default = DEFAULT_QUALITY, NonAntialiased = NONANTIALIASED_QUALITY };

// A new font; the caller owns it. The record's own lfHeight is not used.
inline HFONT createTextFont(const FontRecord& font, int32_t height, FontQuality quality) {
    char face[sizeof font.lfFaceName];
    for (size_t i = 0; i + 1 < sizeof face; ++i) face[i] = font.lfFaceName[i];
    face[sizeof face - 1] = '\0';
    return CreateFontA(height, 0, 0, 0, font.lfWeight, font.lfItalic, font.lfUnderline,
                       font.lfStrikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       static_cast<DWORD>(quality), FF_SWISS | DEFAULT_PITCH, face);
}

}  // namespace qel
