// GDI measuring for the layout.
#include "render/GdiMeasurer_win32.h"

#include <climits>

#include "render/GdiFont_win32.h"

namespace qel {

GdiMeasurer::GdiMeasurer() : screen_(nullptr), memory_(CreateCompatibleDC(screen_.get())) {}

GdiMeasurer::~GdiMeasurer() = default;

void GdiMeasurer::selectFont(const FontRecord& font, int32_t height) {
    // The font in use goes out of the context before it is deleted.
    selection_.reset();
    font_.reset(createTextFont(font, height, FontQuality::Default));
    if (memory_ && font_) selection_.emplace(memory_.get(), font_.get());
}

int32_t GdiMeasurer::width(const char* bytes, size_t count) {
    if (!memory_ || !bytes || count == 0) return 0;
    SIZE extent{};
    const int n = count > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(count);
    if (!GetTextExtentPointA(memory_.get(), bytes, n, &extent)) return 0;
    return extent.cx;
}

}  // namespace qel
