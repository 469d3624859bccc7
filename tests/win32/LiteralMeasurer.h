// The layout's oracle measurer: every width is one GetTextExtentPointA call on the bytes
// given, in a context and font of its own, with no table and no prefix widths, so that
// the layout measures every prefix of a growing line again as it was first built.
#pragma once

#include <windows.h>

#include <climits>
#include <optional>

#include "platform/GdiHandles.h"
#include "render/GdiFont_win32.h"
#include "render/TextMeasurer.h"

namespace qel::testing {

class LiteralMeasurer : public TextMeasurer {
public:
    LiteralMeasurer() : screen_(nullptr), memory_(CreateCompatibleDC(screen_.get())) {}

    void selectFont(const FontRecord& font, int32_t height) override {
        selection_.reset();
        font_.reset(createTextFont(font, height, FontQuality::Default));
        if (memory_ && font_) selection_.emplace(memory_.get(), font_.get());
    }
    int32_t width(const char* bytes, size_t count) override {
        SIZE extent{};
        if (!bytes || count == 0 || count > INT_MAX) return 0;
        ++calls;
        if (!GetTextExtentPointA(memory_.get(), bytes, static_cast<int>(count), &extent)) return 0;
        return extent.cx;
    }

    size_t calls = 0;

private:
    ScopedWindowDC screen_;
    ScopedDC memory_;
    ScopedFont font_;
    std::optional<ScopedSelect> selection_;
};

}  // namespace qel::testing
