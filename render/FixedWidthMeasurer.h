// A measurer for tests and fuzzers: every byte is the same number of pixels wide, so that
// every layout rule can be checked exactly.
#pragma once

#include "render/TextMeasurer.h"
#include "render/WideTextMeasurer.h"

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
        return static_cast<int32_t>(count) * perByte();
    }
    // Offered only when offerPrefixWidths is set, so that layouts can be run both ways.
    bool prefixWidths(const char*, size_t count, int32_t* widths) override {
        if (!offerPrefixWidths) return false;
        ++prefixCalls;
        for (size_t i = 0; i < count; ++i) widths[i] = static_cast<int32_t>(i + 1) * perByte();
        return true;
    }

    int calls = 0;
    int prefixCalls = 0;
    int fontsSelected = 0;
    bool offerPrefixWidths = false;

private:
    int32_t perByte() const { return fixed_ > 0 ? fixed_ : (height_ / 2 > 0 ? height_ / 2 : 1); }

    int32_t fixed_;
    int32_t height_ = 0;
};

// The same for Unicode texts: every character is the same number of pixels wide.
class FixedWidthWideMeasurer : public WideTextMeasurer {
public:
    explicit FixedWidthWideMeasurer(int32_t pixelsPerCharacter = 8) : fixed_(pixelsPerCharacter) {}

    void selectFont(const FontRecord&, int32_t height) override { height_ = height; }
    int32_t width(const char32_t*, size_t count) override {
        return static_cast<int32_t>(count) * perCharacter();
    }
    bool prefixWidths(const char32_t*, size_t count, int32_t* widths) override {
        if (!offerPrefixWidths) return false;
        for (size_t i = 0; i < count; ++i) widths[i] = static_cast<int32_t>(i + 1) * perCharacter();
        return true;
    }

    bool offerPrefixWidths = true;

private:
    int32_t perCharacter() const {
        return fixed_ > 0 ? fixed_ : (height_ / 2 > 0 ? height_ / 2 : 1);
    }

    int32_t fixed_;
    int32_t height_ = 0;
};

}  // namespace qel
