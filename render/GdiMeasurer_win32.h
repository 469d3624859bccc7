// Text measuring for the layout with GDI: a memory context compatible with the screen and
// the font last selected; widths come from GetTextExtentPointA.
#pragma once

#include <optional>

#include "engine/Services.h"
#include "platform/GdiHandles.h"

namespace qel {

class GdiMeasurer : public TextMeasurer {
public:
    GdiMeasurer();
    ~GdiMeasurer() override;

    void selectFont(const FontRecord& font, int32_t height) override;
    int32_t width(const char* bytes, size_t count) override;

private:
    // Declared in the order of creation: destruction selects the first font back, deletes
    // the font, then gives back the memory context and the screen context.
    ScopedWindowDC screen_;
    ScopedDC memory_;
    ScopedFont font_;
    std::optional<ScopedSelect> selection_;
};

}  // namespace qel
