/*
 * Selecting a font puts it into the memory context and hands that context to the fallback fonts,
 * which then supply the face and advance of each character. Both measuring methods add up those
 * advances; where one is not exact, width measures whole runs instead, while prefixWidths refuses.
 * Until selectFont has succeeded, width gives 0 and prefixWidths false.
 */
#include "render/GdiWideMeasurer_win32.h"

#include <climits>

#include "render/GdiFont_win32.h"
#include "render/WideText.h"

namespace qel {

GdiWideMeasurer::GdiWideMeasurer() : screen_(nullptr), memory_(CreateCompatibleDC(screen_.get())) {}

GdiWideMeasurer::~GdiWideMeasurer() = default;

void GdiWideMeasurer::selectFont(const FontRecord& font, int32_t height) {
    // The old font leaves the context first, because GDI does not delete a font that is still
    // selected.
    selection_.reset();
    font_.reset(createTextFont(font, height, FontQuality::Default));
    if (memory_ && font_) selection_.emplace(memory_.get(), font_.get());
    fonts_.use(memory_ && font_ ? memory_.get() : nullptr);
}

int32_t GdiWideMeasurer::width(const char32_t* points, size_t count) {
    if (!memory_ || !font_ || !points || count == 0) return 0;
    int64_t sum = 0;
    bool exact = true;
    for (size_t i = 0; i < count && exact; ++i) {
        const WideGlyph g = fonts_.glyph(points[i]);
        exact = g.exact;
        sum += g.width;
    }
    if (!exact) {
        // Run by run, each in its face.
        sum = 0;
        size_t i = 0;
        while (i < count) {
            const uint8_t face = fonts_.glyph(points[i]).face;
            units_.clear();
            // A character adds at most two UTF-16 units, so stopping here keeps the length within
            // an int; a longer run goes on in the next piece.
            while (i < count && fonts_.glyph(points[i]).face == face && units_.size() < INT_MAX - 2)
                appendUtf16(units_, points[i++]);
            sum += fonts_.extent(face, reinterpret_cast<const wchar_t*>(units_.data()),
                                 static_cast<int>(units_.size()));
        }
    }
    return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

bool GdiWideMeasurer::prefixWidths(const char32_t* points, size_t count, int32_t* widths) {
    if (!memory_ || !font_ || !points) return false;
    int64_t sum = 0;
    for (size_t i = 0; i < count; ++i) {
        const WideGlyph g = fonts_.glyph(points[i]);
        // The widths written so far stay in the array, so they mean nothing after false.
        if (!g.exact) return false;
        sum += g.width;
        if (sum > INT32_MAX) return false;
        widths[i] = static_cast<int32_t>(sum);
    }
    return true;
}

}  // namespace qel
