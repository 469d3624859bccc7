// The fonts that one measurer or renderer draws a font's characters in: the font selected
// in its context, and, made when first needed, the same font (size of the em, weight,
// style, quality) in each fallback face that is installed. A character whose glyph the font's
// face lacks (GetGlyphIndicesW marks it missing) is drawn in the first face, searched by
// its script (FallbackFaces.h), that has it; one that no face has stays in the font's own.
// Nothing is logged for it. Characters beyond the BMP stay in the font's own face.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "platform/GdiHandles.h"
#include "render/FallbackFaces.h"
#include "render/WideFontTable_win32.h"

namespace qel {

class FallbackFonts {
public:
    static constexpr size_t kMaxFaces = 32;  // the font's own face and the fallback faces

    FallbackFonts();
    ~FallbackFonts();
    FallbackFonts(const FallbackFonts&) = delete;
    FallbackFonts& operator=(const FallbackFonts&) = delete;

    // Takes the font selected in dc as the one characters are drawn in. Everything made for
    // the font before stays when it is the same font. The context must keep that font
    // selected while glyph(), font() and extent() are called; they select other fonts into
    // it only for a moment.
    void use(HDC dc);

    // The face that draws a character and its advance there.
    WideGlyph glyph(char32_t point);
    // The font of a face: the selected font for the own face; null when it cannot be made.
    HFONT font(uint8_t face);
    // Ascent of a face's font (for the baselines of fallback runs to line up).
    int32_t ascent(uint8_t face);
    // The width GDI gives UTF-16 units drawn in one face.
    int32_t extent(uint8_t face, const wchar_t* units, int count);
    // The name of a fallback face; empty for the own face.
    const char* faceName(uint8_t face) const;

    HDC context() const { return dc_; }

private:
    struct FaceState {
        ScopedFont font;
        int32_t ascent = 0;
        bool tried = false;
    };
    struct BlockProbe;

    const WideFontTable::Block& buildBlock(char32_t point);
    bool faceInstalled(size_t index);

    HDC dc_ = nullptr;
    HFONT own_ = nullptr;
    LOGFONTW logFont_{};
    LONG emHeight_ = 0;  // the font's cell less its internal leading
    std::shared_ptr<WideFontTable> table_;
    std::array<FaceState, kMaxFaces> faces_;
    UINT systemCodePage_;
};

}  // namespace qel
