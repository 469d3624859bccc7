// libFuzzer target for the outline and shadow masks and for the strokes laid over a page's
// rows. The bytes choose a mask (size, pen width 0 to 8, shift) and then two pages in a row
// (display size, title band, upward shift, a render bitmap that may be narrower or shorter
// than the display, its row pitch, up to eight lines with their cells and strokes, and the
// drawn pixels), stroked by one object as the renderer does it from page to page.
//
// Checked beyond the sanitizers: a mask widened by 0 or shifted by 0 is itself; a widened
// mask is exactly the round pen laid on every set bit, holds the mask and the mask widened
// less; a shifted mask is the mask moved; widening one row touches only the rows the pen
// reaches; no bit is ever set past a plane's width. On a page: the title band, the text
// pixels and the columns past the bitmap stay as the copy left them; a stroked pixel was 0,
// has the colour of one of the page's strokes and lies within a stroke's reach of a text
// pixel; a page without strokes is the plain copy; and the second page stroked in the
// memory of the first is the same as stroked by a new object.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "render/LineStrokes.h"
#include "render/OutlineMask.h"
#include "render/PageReadBack.h"
#include "render/TextEffects.h"
#include "render/TextLine.h"

namespace {

using namespace qel;
using Word = BitPlane::Word;

void require(bool ok) {
    if (!ok) std::abort();
}

bool same(const BitPlane& a, const BitPlane& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int32_t y = 0; y < a.height(); ++y)
        if (!std::equal(a.row(y), a.row(y) + a.words(), b.row(y))) return false;
    return true;
}

bool contains(const BitPlane& outer, const BitPlane& inner) {
    for (int32_t y = 0; y < inner.height(); ++y)
        for (size_t w = 0; w < inner.words(); ++w)
            if ((inner.row(y)[w] & ~outer.row(y)[w]) != 0) return false;
    return true;
}

void requireTailClear(const BitPlane& p) {
    if (p.words() == 0) return;
    for (int32_t y = 0; y < p.height(); ++y)
        require((p.row(y)[p.words() - 1] & ~p.lastWordMask()) == 0);
}

// The round pen of width n laid on every set bit: offsets with dx^2 + dy^2 <= n^2 + n.
BitPlane penByHand(const BitPlane& in, int32_t n) {
    BitPlane out(in.width(), in.height());
    for (int32_t y = 0; y < in.height(); ++y)
        for (int32_t x = 0; x < in.width(); ++x) {
            if (!in.at(x, y)) continue;
            for (int32_t dy = -n; dy <= n; ++dy)
                for (int32_t dx = -n; dx <= n; ++dx)
                    if (dx * dx + dy * dy <= n * n + n) out.set(x + dx, y + dy);
        }
    return out;
}

void checkMasks(FuzzedDataProvider& in) {
    const int32_t width = in.ConsumeIntegralInRange<int32_t>(0, 130);
    const int32_t height = in.ConsumeIntegralInRange<int32_t>(0, 16);
    const int32_t n = in.ConsumeIntegralInRange<int32_t>(0, kMaxStrokePixels);
    const int32_t shift = in.ConsumeIntegralInRange<int32_t>(0, 160);
    BitPlane mask(width, height);
    const size_t bits = in.ConsumeIntegralInRange<size_t>(0, 160);
    for (size_t i = 0; i < bits && in.remaining_bytes() > 0; ++i)
        mask.set(in.ConsumeIntegralInRange<int32_t>(-2, width + 1),
                 in.ConsumeIntegralInRange<int32_t>(-2, height + 1));
    requireTailClear(mask);

    BitPlane widened, less, moved;
    widenRound(mask, 0, widened);
    require(same(widened, mask));
    shiftRightDown(mask, 0, moved);
    require(same(moved, mask));

    widenRound(mask, n, widened);
    requireTailClear(widened);
    require(same(widened, penByHand(mask, n)));
    require(contains(widened, mask));
    if (n > 0) {
        widenRound(mask, n - 1, less);
        require(contains(widened, less));
    }

    shiftRightDown(mask, shift, moved);
    requireTailClear(moved);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) require(moved.at(x, y) == mask.at(x - shift, y - shift));

    // One row widened into a plane that already holds bits: the rows the pen cannot reach
    // keep them, and the others gain exactly the pen of that row.
    if (height > 0) {
        const int32_t y = in.ConsumeIntegralInRange<int32_t>(0, height - 1);
        BitPlane target = mask;
        std::vector<Word> scratch;
        widenRowInto(mask.row(y), y, n, target, scratch);
        requireTailClear(target);
        BitPlane one(width, height);
        for (int32_t x = 0; x < width; ++x)
            if (mask.at(x, y)) one.set(x, y);
        BitPlane pen = penByHand(one, n);
        pen.add(mask);
        require(same(target, pen));
    }
}

struct Page {
    PageGeometry geometry;
    int32_t bitmapWidth = 0, bitmapHeight = 0;
    size_t rowPixels = 0;
    std::vector<TextLine> lines;
    std::vector<uint32_t> pixels;  // rowPixels x bitmapHeight, exactly
};

Stroke anyStroke(FuzzedDataProvider& in) {
    Stroke s;
    // Beyond the range too: the strokes hold a line's widths within 0 to 8 themselves.
    s.pixels = in.ConsumeIntegralInRange<int32_t>(-1, kMaxStrokePixels + 2);
    if (in.ConsumeBool()) s.pixels = std::clamp(s.pixels, 0, kMaxStrokePixels);
    s.color = in.ConsumeIntegral<uint32_t>() & 0x00FFFFFFu;
    return s;
}

Page anyPage(FuzzedDataProvider& in) {
    Page p;
    const int32_t w = in.ConsumeIntegralInRange<int32_t>(1, 130);
    const int32_t h = in.ConsumeIntegralInRange<int32_t>(1, 30);
    RenderFrame frame;
    renderFrameOf(w, h, in.ConsumeIntegralInRange<int32_t>(-2, h + 2),
                  in.ConsumeIntegralInRange<int32_t>(-2, 30), frame);
    p.geometry = frame.geometry;
    // The renderer's bitmap is the display plus the margin; a smaller one cuts the page off.
    p.bitmapWidth = in.ConsumeBool() ? frame.width : in.ConsumeIntegralInRange<int32_t>(0, frame.width);
    p.bitmapHeight = in.ConsumeBool() ? std::min(frame.height, h + 24)
                                      : in.ConsumeIntegralInRange<int32_t>(0, h + 24);
    p.rowPixels = static_cast<size_t>(p.bitmapWidth) + in.ConsumeIntegralInRange<size_t>(0, 3);
    const int32_t count = in.ConsumeIntegralInRange<int32_t>(0, 8);
    for (int32_t i = 0; i < count; ++i) {
        TextLine l;
        l.y = in.ConsumeIntegralInRange<int32_t>(-10, p.bitmapHeight + 5);
        l.fontSize = in.ConsumeIntegralInRange<int32_t>(0, 30);
        l.text = "x";
        l.effects.outline = anyStroke(in);
        l.effects.shadow = anyStroke(in);
        p.lines.push_back(l);
    }
    p.pixels.assign(p.rowPixels * static_cast<size_t>(p.bitmapHeight), 0);
    const size_t drawn = in.ConsumeIntegralInRange<size_t>(0, 300);
    for (size_t i = 0; i < drawn && !p.pixels.empty() && in.remaining_bytes() > 0; ++i) {
        const size_t at = in.ConsumeIntegralInRange<size_t>(0, p.pixels.size() - 1);
        const size_t run = in.ConsumeIntegralInRange<size_t>(1, 12);
        // Some pixels are only the unused top byte: they count as nothing drawn.
        const uint32_t value = in.ConsumeIntegral<uint32_t>() | (in.ConsumeBool() ? 0x00010000u : 0);
        for (size_t k = at; k < std::min(p.pixels.size(), at + run); ++k) p.pixels[k] = value;
    }
    return p;
}

bool isText(const Page& p, int32_t x, int32_t row) {
    return (p.pixels[static_cast<size_t>(row) * p.rowPixels + static_cast<size_t>(x)] & 0x00FFFFFFu) != 0;
}

// The page layer as the renderer makes it: rows taken out of a copy of the bitmap with the
// strokes laid over them.
std::vector<Pixel> stroked(const Page& p, PageStrokes& strokes) {
    std::vector<uint32_t> bitmap = p.pixels;
    strokes.prepare(bitmap.data(), p.rowPixels, p.bitmapWidth, p.bitmapHeight, p.geometry,
                    p.lines.data(), static_cast<int32_t>(p.lines.size()));
    std::vector<Pixel> layer(static_cast<size_t>(p.geometry.width) * p.geometry.height, 0xDEADu);
    RowFinish overlay;
    if (!strokes.empty())
        overlay = [&strokes](int32_t row, Pixel* out, int32_t n) { strokes.takeRow(row, out, n); };
    takeRenderRows32(bitmap.data(), p.rowPixels, p.bitmapWidth, p.bitmapHeight, p.geometry,
                     layer.data(), overlay);
    strokes.finish();
    return layer;
}

void checkPage(const Page& p, const std::vector<Pixel>& layer, bool strokesEmpty) {
    const PageGeometry& g = p.geometry;
    std::vector<Pixel> plain(layer.size(), 0);
    copyRenderRows32(p.pixels.data(), p.rowPixels, p.bitmapWidth, p.bitmapHeight, g, plain.data());
    std::vector<Pixel> colours;
    int32_t reach = 0;
    for (const TextLine& l : p.lines) {
        if (!l.effects.stroked()) continue;
        const int32_t o = std::clamp(l.effects.outline.pixels, 0, kMaxStrokePixels);
        const int32_t s = std::clamp(l.effects.shadow.pixels, 0, kMaxStrokePixels);
        if (o > 0) colours.push_back(strokePixel(l.effects.outline.color));
        if (s > 0) colours.push_back(strokePixel(l.effects.shadow.color));
        reach = std::max(reach, o + s);
    }
    if (colours.empty()) {
        require(strokesEmpty && layer == plain);
        return;
    }
    // Text pixels of the bitmap below the band and inside the columns, counted over
    // rectangles: (rows + 1) x (columns + 1) sums.
    const int32_t columns = std::min(p.bitmapWidth, g.width);
    const int32_t rows = p.bitmapHeight;
    std::vector<int32_t> sum(static_cast<size_t>(rows + 1) * static_cast<size_t>(columns + 1), 0);
    auto at = [&](int32_t r, int32_t c) -> int32_t& {
        return sum[static_cast<size_t>(r) * static_cast<size_t>(columns + 1) + static_cast<size_t>(c)];
    };
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
            at(r + 1, c + 1) = at(r, c + 1) + at(r + 1, c) - at(r, c) + (r >= g.band && isText(p, c, r));
    auto textNear = [&](int32_t x, int32_t row) {
        const int32_t r0 = std::clamp(row - reach, 0, rows), r1 = std::clamp(row + reach + 1, 0, rows);
        const int32_t c0 = std::clamp(x - reach, 0, columns), c1 = std::clamp(x + reach + 1, 0, columns);
        return at(r1, c1) - at(r0, c1) - at(r1, c0) + at(r0, c0) > 0;
    };
    for (int32_t y = 0; y < g.height; ++y)
        for (int32_t x = 0; x < g.width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(g.width) + static_cast<size_t>(x);
            if (layer[i] == plain[i]) continue;
            // Only a pixel of the text area that nothing was drawn on, inside the bitmap's
            // columns, takes a stroke, and only near text.
            require(y >= g.band && x < columns && plain[i] == 0);
            require(std::find(colours.begin(), colours.end(), layer[i]) != colours.end());
            require(textNear(x, y + g.topOffset));
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    checkMasks(in);
    const Page first = anyPage(in);
    const Page second = anyPage(in);
    PageStrokes kept;
    checkPage(first, stroked(first, kept), kept.empty());
    const std::vector<Pixel> again = stroked(second, kept);
    checkPage(second, again, kept.empty());
    PageStrokes fresh;
    require(stroked(second, fresh) == again);
    return 0;
}
