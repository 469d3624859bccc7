#include "render/LineStrokes.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "render/OutlineMask.h"
#include "render/PageCursor.h"
#include "render/TextEffects.h"

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#define QEL_STROKES_SSE2 1
#else
#define QEL_STROKES_SSE2 0
#endif

namespace qel {

namespace {

constexpr uint32_t kColourBits = 0x00FFFFFFu;  // the top byte of a bitmap pixel is unused

// bits = the pixels of row that are not 0, over columns columns.
#if QEL_STROKES_SSE2
__attribute__((target("sse2")))
#endif
void maskRow(const uint32_t* row, int32_t columns, uint64_t* bits) {
    const size_t n = static_cast<size_t>(columns);
    for (size_t w = 0; w * 64 < n; ++w) {
        const size_t begin = w * 64;
        const size_t end = std::min(n, begin + 64);
        uint64_t word = 0;
        size_t x = begin;
#if QEL_STROKES_SSE2
        const __m128i colour = _mm_set1_epi32(static_cast<int>(kColourBits));
        const __m128i zero = _mm_setzero_si128();
        for (; x + 4 <= end; x += 4) {
            const __m128i v = _mm_and_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), colour);
            const int empty = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, zero)));
            word |= static_cast<uint64_t>(~empty & 0xF) << (x - begin);
        }
#endif
        for (; x < end; ++x)
            if (row[x] & kColourBits) word |= uint64_t{1} << (x - begin);
        bits[w] = word;
    }
}

#if QEL_STROKES_SSE2
// Lanes all ones where bit k of the nibble is set.
struct NibbleLanes {
    __m128i lanes[16];
    __attribute__((target("sse2"))) NibbleLanes() {
        for (int k = 0; k < 16; ++k)
            lanes[k] = _mm_set_epi32(k & 8 ? -1 : 0, k & 4 ? -1 : 0, k & 2 ? -1 : 0, k & 1 ? -1 : 0);
    }
};
#endif

// The pixels of row (columns of them) whose bit is set and that are 0 become colour.
#if QEL_STROKES_SSE2
__attribute__((target("sse2")))
#endif
void paintWhereEmpty(uint32_t* row, const uint64_t* bits, int32_t columns, Pixel colour) {
    const size_t n = static_cast<size_t>(columns);
#if QEL_STROKES_SSE2
    static const NibbleLanes nibbles;
    const __m128i paint = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i colourBits = _mm_set1_epi32(static_cast<int>(kColourBits));
    const __m128i zero = _mm_setzero_si128();
#endif
    for (size_t w = 0; w * 64 < n; ++w) {
        uint64_t word = bits[w];
        if (word == 0) continue;
        const size_t begin = w * 64;
        const size_t end = std::min(n, begin + 64);
        size_t x = begin;
#if QEL_STROKES_SSE2
        for (; x + 4 <= end; x += 4) {
            const unsigned nibble = static_cast<unsigned>((word >> (x - begin)) & 0xF);
            if (nibble == 0) continue;
            __m128i* at = reinterpret_cast<__m128i*>(row + x);
            const __m128i v = _mm_loadu_si128(at);
            const __m128i empty = _mm_cmpeq_epi32(_mm_and_si128(v, colourBits), zero);
            const __m128i take = _mm_and_si128(empty, nibbles.lanes[nibble]);
            _mm_storeu_si128(at, _mm_or_si128(_mm_andnot_si128(take, v), _mm_and_si128(take, paint)));
        }
#endif
        for (; x < end; ++x)
            if (((word >> (x - begin)) & 1u) && (row[x] & kColourBits) == 0) row[x] = colour;
    }
}

// Lines with the same outline and shadow share one mask.
struct StrokeGroup {
    Stroke outline;
    Stroke shadow;
    int32_t firstRow = INT32_MAX;  // rows of the bitmap that its lines own
    int32_t lastRow = -1;
    int32_t lastLine = -1;         // the latest of its lines that owns a row
    int32_t origin = 0;            // bitmap row of plane row 0
    BitPlane outlinePlane;
    BitPlane shadowPlane;

    int32_t reach() const { return outline.pixels + shadow.pixels; }
};

}  // namespace

void strokeLines(uint32_t* pixels, size_t rowPixels, int32_t bitmapWidth, int32_t bitmapHeight,
                 const PageGeometry& geometry, const TextLine* lines, int32_t lineCount) {
    const int32_t count = lines && pixels ? std::clamp<int32_t>(lineCount, 0, kLineTableSize) : 0;
    std::vector<int32_t> groupOf(static_cast<size_t>(count), -1);
    std::vector<StrokeGroup> groups;
    int32_t reach = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TextEffects& e = lines[i].effects;
        if (!e.stroked()) continue;
        StrokeGroup g;
        g.outline.pixels = std::clamp(e.outline.pixels, 0, kMaxStrokePixels);
        g.outline.color = e.outline.color;
        g.shadow.pixels = std::clamp(e.shadow.pixels, 0, kMaxStrokePixels);
        g.shadow.color = e.shadow.color;
        auto same = std::find_if(groups.begin(), groups.end(), [&](const StrokeGroup& o) {
            return o.outline == g.outline && o.shadow == g.shadow;
        });
        if (same == groups.end()) same = groups.insert(groups.end(), std::move(g));
        groupOf[static_cast<size_t>(i)] = static_cast<int32_t>(same - groups.begin());
        reach = std::max(reach, same->reach());
    }
    if (groups.empty()) return;

    const int32_t columns = std::min(bitmapWidth, geometry.width);
    const int32_t top = std::max(geometry.band, 0);
    const int32_t shownEnd = static_cast<int32_t>(
        std::min<int64_t>(bitmapHeight, static_cast<int64_t>(geometry.height) + geometry.topOffset));
    const int32_t rowsEnd =
        static_cast<int32_t>(std::min<int64_t>(bitmapHeight, static_cast<int64_t>(shownEnd) + reach));
    if (columns <= 0 || rowsEnd <= top) return;

    // Each row belongs to the last line whose cell holds it.
    std::vector<int32_t> owner(static_cast<size_t>(rowsEnd - top), -1);
    for (int32_t i = 0; i < count; ++i) {
        const int64_t from = std::max<int64_t>(lines[i].y, top);
        const int64_t to = std::min<int64_t>(static_cast<int64_t>(lines[i].y) + lines[i].fontSize, rowsEnd);
        for (int64_t r = from; r < to; ++r) owner[static_cast<size_t>(r - top)] = i;
    }
    for (int32_t r = top; r < rowsEnd; ++r) {
        const int32_t line = owner[static_cast<size_t>(r - top)];
        if (line < 0 || groupOf[static_cast<size_t>(line)] < 0) continue;
        StrokeGroup& g = groups[static_cast<size_t>(groupOf[static_cast<size_t>(line)])];
        g.firstRow = std::min(g.firstRow, r);
        g.lastRow = std::max(g.lastRow, r);
        g.lastLine = std::max(g.lastLine, line);
    }

    for (size_t gi = 0; gi < groups.size(); ++gi) {
        StrokeGroup& g = groups[gi];
        if (g.lastRow < 0) continue;
        g.origin = std::max(top, g.firstRow - g.reach());
        const int32_t end = std::min(rowsEnd, g.lastRow + 1 + g.reach());
        BitPlane mask(columns, end - g.origin);
        for (int32_t r = g.firstRow; r <= g.lastRow; ++r) {
            const int32_t line = owner[static_cast<size_t>(r - top)];
            if (line >= 0 && groupOf[static_cast<size_t>(line)] == static_cast<int32_t>(gi))
                maskRow(pixels + static_cast<size_t>(r) * rowPixels, columns, mask.row(r - g.origin));
        }
        if (g.outline.shown()) widenRound(mask, g.outline.pixels, g.outlinePlane);
        if (g.shadow.shown()) {
            if (g.outline.shown()) mask.add(g.outlinePlane);
            shiftRightDown(mask, g.shadow.pixels, g.shadowPlane);
        }
    }

    // The outline of a later line lies over that of an earlier one; outlines over shadows.
    std::vector<const StrokeGroup*> order;
    for (const StrokeGroup& g : groups)
        if (g.lastRow >= 0) order.push_back(&g);
    std::sort(order.begin(), order.end(),
              [](const StrokeGroup* a, const StrokeGroup* b) { return a->lastLine > b->lastLine; });
    auto paint = [&](const BitPlane StrokeGroup::*plane, const Stroke StrokeGroup::*stroke) {
        for (const StrokeGroup* g : order) {
            if (!(g->*stroke).shown()) continue;
            const BitPlane& p = g->*plane;
            const Pixel colour = strokePixel((g->*stroke).color);
            const int32_t end = std::min(shownEnd, g->origin + p.height());
            for (int32_t r = g->origin; r < end; ++r)
                if (!p.rowEmpty(r - g->origin))
                    paintWhereEmpty(pixels + static_cast<size_t>(r) * rowPixels, p.row(r - g->origin),
                                    columns, colour);
        }
    };
    paint(&StrokeGroup::outlinePlane, &StrokeGroup::outline);
    paint(&StrokeGroup::shadowPlane, &StrokeGroup::shadow);
}

}  // namespace qel
