// A measurer for tests and fuzzers: every byte is the same number of pixels wide, so that
// every layout rule can be checked exactly.
#pragma once

#include "engine/Services.h"

namespace qel {

class FixedWidthMeasurer : public TextMeasurer {
public:
    // pixelsPerByte <= 0 means: half the selected font height, at least 1.
    explicit FixedWidthMeasurer(int32_t pixelsPerByte = 8) : fixed_(pixelsPerByte) {}

    void selectFont(const FontRecord&, int32_t height) override {
        height_ = height;
        ++fontsSelected;
    }
    int32_t width(const char*, size_t count) override {
        ++calls;
        int32_t per = fixed_ > 0 ? fixed_ : (height_ / 2 > 0 ? height_ / 2 : 1);
        return static_cast<int32_t>(count) * per;
    }

    int calls = 0;
    int fontsSelected = 0;

private:
    int32_t fixed_;
    int32_t height_ = 0;
};

}  // namespace qel
