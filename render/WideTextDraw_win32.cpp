/*
 * Splits the code points into runs of one face and draws them from left to right, each run
 * starting where the widths of the earlier ones end. The font's own face is drawn with whatever is
 * selected in the context, and a fallback font is selected just for its run. The sum of the run
 * widths is the result.
 */
#include "render/WideTextDraw_win32.h"

#include <climits>
#include <string>

#include "platform/GdiHandles.h"
#include "render/WideText.h"

namespace qel {

int32_t drawWideText(FallbackFonts& fonts, int32_t x, int32_t y, const char32_t* points, size_t count) {
    HDC dc = fonts.context();
    if (!dc || !points || count == 0) return 0;
    const int32_t ownAscent = fonts.ascent(WideFontTable::kOwnFace);
    TEXTMETRICW own{};
    const int32_t cell = GetTextMetricsW(dc, &own) ? own.tmHeight : 0;
    std::u16string units;
    int64_t at = x;
    size_t i = 0;
    while (i < count) {
        const WideGlyph first = fonts.glyph(points[i]);
        const uint8_t face = first.face;
        bool exact = true;
        int64_t runWidth = 0;
        units.clear();
        // The margin leaves room for a surrogate pair, so the unit count still fits an int.
        while (i < count && units.size() < INT_MAX - 2) {
            const WideGlyph g = fonts.glyph(points[i]);
            if (g.face != face) break;
            exact = exact && g.exact;
            runWidth += g.width;
            appendUtf16(units, points[i++]);
        }
        const auto* text = reinterpret_cast<const wchar_t*>(units.data());
        const int n = static_cast<int>(units.size());
        // One inexact glyph is enough to distrust the summed advances, so the whole run is
        // measured as a string.
        if (!exact) runWidth = fonts.extent(face, text, n);
        const int left = static_cast<int>(at);
        HFONT font = fonts.font(face);
        if (face == WideFontTable::kOwnFace || !font) {
            TextOutW(dc, left, y, text, n);
        } else {
            ScopedSelect in(dc, font);
            // With ascents of 20 for the font and 16 for the fallback face, the run moves down 4
            // pixels to share the baseline.
            const int shift = ownAscent - fonts.ascent(face);
            if (GetBkMode(dc) == OPAQUE) {
                const RECT band{left, y, static_cast<int>(at + runWidth), y + cell};
                ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &band, nullptr, 0, nullptr);
                // The band is already filled; opaque text would paint the fallback face's own
                // shifted cell over it.
                SetBkMode(dc, TRANSPARENT);
                TextOutW(dc, left, y + shift, text, n);
                SetBkMode(dc, OPAQUE);
            } else {
                TextOutW(dc, left, y + shift, text, n);
            }
        }
        at += runWidth;
    }
    const int64_t drawn = at - x;
    return drawn > INT32_MAX ? INT32_MAX : static_cast<int32_t>(drawn);
}

}  // namespace qel
