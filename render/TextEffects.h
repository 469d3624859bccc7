// How the lines of a text are set off from the picture behind them: an outline around the
// drawn text, a shadow below and to the right of it, and where a line starts. The control
// lines "_o", "_h" and "_a" change them for the lines that follow; they hold until changed,
// from page to page, and a new run starts without them.
#pragma once

#include <cstdint>

#include "platform/Color.h"

namespace qel {

constexpr int32_t kMaxStrokePixels = 8;

// An outline N pixels wide, or a shadow moved N pixels right and down; none at 0.
struct Stroke {
    int32_t pixels = 0;   // 0 to kMaxStrokePixels
    ColorValue color = 0;

    bool shown() const { return pixels > 0; }
    bool operator==(const Stroke& o) const { return pixels == o.pixels && color == o.color; }
    bool operator!=(const Stroke& o) const { return !(*this == o); }
};

enum class LineAlign : int32_t {
    Left = 0,    // the line starts at the left edge
    Center = 1,  // centred in the display width by its drawn width
    Right = 2,   // it ends at the right edge
};

struct TextEffects {
    Stroke outline;
    Stroke shadow;
    LineAlign align = LineAlign::Left;

    bool stroked() const { return outline.shown() || shadow.shown(); }
    bool operator==(const TextEffects& o) const {
        return outline == o.outline && shadow == o.shadow && align == o.align;
    }
    bool operator!=(const TextEffects& o) const { return !(*this == o); }
};

// A pixel of the text layer that is 0 is transparent; a stroke colour that would be drawn as
// 0 (black, as it is when no colour is given) is drawn as the nearest pixel that is not:
// blue 1, the darkest step of the least bright primary.
constexpr Pixel strokePixel(ColorValue color) {
    const Pixel p = colorToPixel(color);
    return p != 0 ? p : 0x00000001u;
}

}  // namespace qel
