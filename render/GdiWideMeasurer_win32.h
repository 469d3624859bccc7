// Measuring Unicode text with the wide GDI functions: a memory context compatible with
// the screen and the font last selected. Widths are sums of each character's advance in
// the face that draws it (the font's own, or a fallback face for characters it lacks),
// from the font's shared width table, built lazily for the characters measured; where a
// block of that table does not add up exactly, strings are measured run by run with
// GetTextExtentPoint32W in each run's face.
#pragma once

#include <string>
#include <optional>

#include "platform/GdiHandles.h"
#include "render/FallbackFonts_win32.h"
#include "render/WideTextMeasurer.h"

namespace qel {

class GdiWideMeasurer : public WideTextMeasurer {
public:
    GdiWideMeasurer();
    ~GdiWideMeasurer() override;

    void selectFont(const FontRecord& font, int32_t height) override;
    int32_t width(const char32_t* points, size_t count) override;
    bool prefixWidths(const char32_t* points, size_t count, int32_t* widths) override;

    // The face and advance a character gets, as drawing gives it too.
    WideGlyph glyph(char32_t point) { return fonts_.glyph(point); }
    const char* faceName(uint8_t face) const { return fonts_.faceName(face); }
    HDC context() const { return memory_.get(); }

private:
    // Declared in the order of creation: the fallback fonts go first, then the selection of
    // the font, the font, the memory context and the screen context.
    ScopedWindowDC screen_;
    ScopedDC memory_;
    ScopedFont font_;
    std::optional<ScopedSelect> selection_;
    FallbackFonts fonts_;
    std::u16string units_;
};

}  // namespace qel
