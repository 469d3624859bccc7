// Text measuring for the layout with GDI: a memory context compatible with the screen and
// the font last selected. Where the code page has one byte per character and the font's
// own character widths add up to exactly what GetTextExtentExPointA reports for a probe of
// every byte, widths are sums from that table; otherwise they come from
// GetTextExtentPointA and the partial extents.
#pragma once

#include <optional>
#include <vector>

#include "platform/GdiHandles.h"
#include "render/TextMeasurer.h"

namespace qel {

class GdiMeasurer : public TextMeasurer {
public:
    static constexpr size_t kMaxPrefixBytes = 4096;  // longer strings are refused

    GdiMeasurer();
    ~GdiMeasurer() override;

    void selectFont(const FontRecord& font, int32_t height) override;
    int32_t width(const char* bytes, size_t count) override;
    // From the partial extents of GetTextExtentExPointA. A prefix that ends inside a
    // double-byte character is measured on its own; bytes that the code page does not
    // turn into whole characters one for one are refused.
    bool prefixWidths(const char* bytes, size_t count, int32_t* widths) override;

    // The memory context the selected font is in.
    HDC context() const { return memory_.get(); }
    // True when the selected font's widths come from its width table.
    bool usesWidthTable() const { return tableValid_; }

private:
    void buildWidthTable();
    // The sum of the table widths, or -1 when a byte has no place in it.
    int32_t tableWidth(const char* bytes, size_t count) const;

    // Declared in the order of creation: destruction selects the first font back, deletes
    // the font, then gives back the memory context and the screen context.
    ScopedWindowDC screen_;
    ScopedDC memory_;
    ScopedFont font_;
    std::optional<ScopedSelect> selection_;
    std::vector<INT> extents_;
    std::vector<char> splitsCharacter_;  // 1 where a prefix would end inside a character
    bool tableValid_ = false;
    INT table_[256] = {};
};

}  // namespace qel
