// Platform services that hand every call on to other services: the base of a wrapper that
// replaces a few of them (the clock, presentation) and keeps the rest of the platform as it
// is, its measuring and its code page included, so that what it lays out is what the
// product lays out.
#pragma once

#include "engine/Services.h"

namespace qel {

class ForwardingServices : public PlatformServices {
public:
    explicit ForwardingServices(PlatformServices& base) : base_(base) {}

    uint32_t tickCount() override { return base_.tickCount(); }
    uint32_t pacingClock() override { return base_.pacingClock(); }
    void sleep(uint32_t milliseconds) override { base_.sleep(milliseconds); }
    std::unique_ptr<TextMeasurer> createMeasurer() override { return base_.createMeasurer(); }
    std::unique_ptr<WideTextMeasurer> createWideMeasurer() override {
        return base_.createWideMeasurer();
    }
    bool isLeadByte(uint8_t byte) override { return base_.isLeadByte(byte); }
    std::string ansiCharacter(uint32_t codePoint) override { return base_.ansiCharacter(codePoint); }
    void renderPage(const PageToRender& page) override { base_.renderPage(page); }
    void presentFrame(void* window, const BitmapInfoHeader& header, const Pixel* bits,
                      int32_t x, int32_t y, int32_t width, int32_t height) override {
        base_.presentFrame(window, header, bits, x, y, width, height);
    }

private:
    PlatformServices& base_;
};

}  // namespace qel
