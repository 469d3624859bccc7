// The layout's measurer for Unicode texts, whose lines hold UTF-8 (UnicodeTextDecoder.h):
// the bytes are decoded and measured as code points by a WideTextMeasurer. A sequence cut by
// the end of the bytes given is not measured, so the width at a byte inside a character is
// the width before it, and the prefix widths stay exact.
#pragma once

#include <memory>
#include <vector>

#include "render/TextMeasurer.h"
#include "render/WideTextMeasurer.h"

namespace qel {

class Utf8LineMeasurer : public TextMeasurer {
public:
    explicit Utf8LineMeasurer(std::unique_ptr<WideTextMeasurer> wide) : wide_(std::move(wide)) {}

    void selectFont(const FontRecord& font, int32_t height) override {
        wide_->selectFont(font, height);
    }
    int32_t width(const char* bytes, size_t count) override;
    bool prefixWidths(const char* bytes, size_t count, int32_t* widths) override;

private:
    // Decodes bytes into points_; ends_[i] is the byte behind point i.
    void decode(const char* bytes, size_t count);

    std::unique_ptr<WideTextMeasurer> wide_;
    std::vector<char32_t> points_;
    std::vector<size_t> ends_;
    std::vector<int32_t> widths_;
};

}  // namespace qel
