// The page renderer: black fill, the title band clipped to its height, the lines with their
// fonts, colours, opaque cells and colour escapes, at the columns their alignment gives, then
// their outlines and shadows, drawn into a 32-bit section whose rows go straight into
// pageLayer.
#include "render/PageRenderer_win32.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/GdiHandles.h"
#include "render/FallbackFonts_win32.h"
#include "render/GdiFont_win32.h"
#include "render/LineStrokes.h"
#include "render/PageCursor.h"
#include "render/PageReadBack.h"
#include "render/UnicodeDecoder.h"
#include "render/WideTextDraw_win32.h"

namespace qel {

namespace {

// The drawing fonts of the last pages, so that a page does not make again the fonts that
// the page before used. A font is handed out only while nothing is selected that the shelf
// could drop.
class FontShelf {
public:
    HFONT font(const FontRecord& record, int32_t size) {
        for (Entry& e : entries_)
            if (e.size == size && std::memcmp(&e.record, &record, sizeof record) == 0)
                return e.font->get();
        if (entries_.size() == kSize) entries_.erase(entries_.begin());  // the oldest
        entries_.push_back({record, size,
                            std::make_unique<ScopedFont>(
                                createTextFont(record, size, FontQuality::NonAntialiased))});
        return entries_.back().font->get();
    }

private:
    static constexpr size_t kSize = 8;
    struct Entry {
        FontRecord record;
        int32_t size;
        std::unique_ptr<ScopedFont> font;
    };
    std::vector<Entry> entries_;
};

// A top-down 32-bit section selected into a memory context of its own. Members in the
// order of creation: the section is selected out before it is deleted, the context last.
class SectionSurface final : public RenderSurface {
public:
    SectionSurface(int32_t width, int32_t height)
        : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)),
          section_(makeSection(dc_.get(), width, height, &bits_)),
          selected_(dc_.get(), section_.get()) {
        if (!dc_ || !section_ || !bits_ || !selected_.previous()) throw std::bad_alloc();
    }

    HDC dc() const { return dc_.get(); }
    uint32_t* bits() const { return bits_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // True while the columns below the display width are black in every row: after a page
    // was taken out whole. A new section is cleared once before its first page.
    bool clean = false;
    // Selected into the context only while a page is drawn; dropped before the section.
    FontShelf fonts;
    // The faces that draw what a line's font lacks in Unicode texts; they select fonts into
    // the context only for a moment.
    FallbackFonts fallback;
    // The outlines and shadows of the page being taken out, in memory kept from page to page.
    PageStrokes strokes;

private:
    static HBITMAP makeSection(HDC dc, int32_t width, int32_t height, uint32_t** bits) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* memory = nullptr;
        HBITMAP section = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0)
                             : nullptr;
        *bits = section ? static_cast<uint32_t*>(memory) : nullptr;
        return section;
    }

    int32_t width_, height_;
    uint32_t* bits_ = nullptr;
    ScopedDC dc_;
    ScopedBitmap section_;
    ScopedSelect selected_;
};

int byteCount(const std::string& s) {
    return s.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(s.size());
}

int32_t extent(HDC dc, const std::string& s) {
    SIZE size{};
    if (s.empty() || !GetTextExtentPointA(dc, s.data(), byteCount(s), &size)) return 0;
    return size.cx;
}

// Blackens rows [top, bottom) of the section; GDI's queued drawing lands first.
void clearRows(const SectionSurface& surface, int64_t top, int64_t bottom) {
    top = std::max<int64_t>(top, 0);
    bottom = std::min<int64_t>(bottom, surface.height());
    if (top >= bottom) return;
    GdiFlush();
    const size_t row = static_cast<size_t>(surface.width());
    std::memset(surface.bits() + static_cast<size_t>(top) * row, 0,
                static_cast<size_t>(bottom - top) * row * sizeof(uint32_t));
}

// A quotient truncated toward zero, 0 when it is negative.
int32_t halfOrZero(int64_t difference) {
    const int64_t half = difference / 2;
    return half < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(half, INT32_MAX));
}

// Draws the title and returns the row below everything it can have touched.
int64_t drawTitle(HDC dc, FontShelf& shelf, const TitleSettings& title, int32_t displayWidth) {
    ScopedSelect selected(dc, shelf.font(title.font, title.fontSize));
    SetTextColor(dc, static_cast<COLORREF>(title.color));
    SetBkColor(dc, static_cast<COLORREF>(title.backColor));

    int32_t tx = 0, ty = 0;
    if (title.autoCenter) {
        ty = halfOrZero(static_cast<int64_t>(title.height) - title.fontSize);
        tx = halfOrZero(static_cast<int64_t>(displayWidth) - extent(dc, title.text));
    }
    TextOutA(dc, tx, ty, title.text.data(), byteCount(title.text));

    TEXTMETRICA metrics{};
    const int64_t cell = GetTextMetricsA(dc, &metrics) ? metrics.tmHeight : 0;
    // Generous: whatever the font reaches below its cell (overhangs) is included.
    return static_cast<int64_t>(ty) + 2 * std::max<int64_t>({cell, title.fontSize, 0}) + 8;
}

// The lines' fonts from the shelf: consecutive lines with the same font and size keep it
// selected.
class LineFonts {
public:
    LineFonts(HDC dc, FontShelf& shelf) : dc_(dc), shelf_(shelf) {}

    void use(const FontRecord& record, int32_t size) {
        if (selected_ && size == size_ && std::memcmp(&record, &record_, sizeof record) == 0) return;
        selected_.reset();  // nothing of the shelf is selected while it may drop a font
        record_ = record;
        size_ = size;
        selected_.emplace(dc_, shelf_.font(record, size));
        metricsRead_ = false;
    }

    // The selected font's average character width, 0 when the font did not tell.
    int32_t average() { return readMetrics().tmAveCharWidth; }
    // The selected font's cell height, 0 when the font did not tell.
    int32_t cell() { return readMetrics().tmHeight; }

private:
    HDC dc_;
    FontShelf& shelf_;
    std::optional<ScopedSelect> selected_;
    FontRecord record_{};
    int32_t size_ = 0;

    // Asked only for lines that may be cut, once per font.
    const TEXTMETRICA& readMetrics() {
        if (!metricsRead_) {
            if (!GetTextMetricsA(dc_, &metrics_)) metrics_ = TEXTMETRICA{};
            metrics_.tmAveCharWidth = std::max<LONG>(metrics_.tmAveCharWidth, 0);
            metrics_.tmHeight = std::max<LONG>(metrics_.tmHeight, 0);
            metricsRead_ = true;
        }
        return metrics_;
    }
    TEXTMETRICA metrics_{};
    bool metricsRead_ = false;
};

// The byte after the character that starts at byte at of s (n bytes); a lead byte at the
// end stands alone.
int nextCharacter(const std::string& s, int at, int n, const LeadBytePredicate& isLeadByte) {
    return at + ((isLeadByte(static_cast<uint8_t>(s[static_cast<size_t>(at)])) && at + 1 < n) ? 2 : 1);
}

// How many bytes of s, drawn from x, can paint a pixel left of `limit`. Measuring costs
// about as much as drawing, so only a string that by its average character width runs to
// more than twice the room is measured, and only over a prefix of that size: when the limit
// lies inside the prefix, the cut falls one character after the last that starts inside,
// which keeps every glyph that starts before the limit plus one and never splits a
// character; otherwise the whole string is drawn.
int visibleBytes(HDC dc, const std::string& s, int64_t x, int64_t limit, int32_t average,
                 const LeadBytePredicate& isLeadByte) {
    const int n = byteCount(s);
    if (average <= 0) return n;
    if (x >= limit) return 0;
    const int64_t room = limit - x;
    const int64_t probe = 2 * room / average + 16;
    if (probe >= n) return n;
    // The prefix, ending on a character boundary.
    int prefix = 0;
    while (prefix < probe) prefix = nextCharacter(s, prefix, n, isLeadByte);
    int fit = 0;
    SIZE size{};
    if (!GetTextExtentExPointA(dc, s.data(), prefix, static_cast<int>(std::min<int64_t>(room, INT_MAX)),
                               &fit, nullptr, &size) ||
        size.cx <= room)
        return n;
    // fit counts characters or bytes, depending on the system; as characters it is never
    // fewer bytes than as bytes.
    int cut = 0;
    for (int chars = 0; cut < n && chars < fit + 2; ++chars)
        cut = nextCharacter(s, cut, n, isLeadByte);
    return cut;
}

// A line whose text runs past the display (line mode 0 keeps whole lines) is drawn only as
// far as it can show: a glyph that starts further right than the display width plus the
// margin, twice the cell and the font size (room for any overhang to the left) cannot
// reach a pixel that is taken.
void drawLine(HDC dc, LineFonts& fonts, const TextLine& line, bool cut, int32_t displayWidth,
              const LeadBytePredicate& isLeadByte) {
    fonts.use(line.font, line.fontSize);
    SetBkColor(dc, line.backColor);

    int64_t limit = 0;
    if (cut)
        limit = static_cast<int64_t>(displayWidth) + kRenderMargin +
                2 * static_cast<int64_t>(fonts.cell()) + std::abs(static_cast<int64_t>(line.fontSize));
    const auto segments = splitColorEscapes(line.text, line.textColor, isLeadByte);
    int32_t x = line.x;
    for (size_t i = 0; i < segments.size(); ++i) {
        const DrawnSegment& segment = segments[i];
        if (segment.bytes.empty()) continue;
        const int shown =
            cut ? visibleBytes(dc, segment.bytes, x, limit, fonts.average(), isLeadByte)
                : byteCount(segment.bytes);
        if (shown <= 0) break;
        SetTextColor(dc, segment.color);
        TextOutA(dc, x, line.y, segment.bytes.data(), shown);
        if (shown < byteCount(segment.bytes)) break;  // the rest starts past the limit
        if (i + 1 < segments.size()) x += extent(dc, segment.bytes);
    }
}

// The code points of a UTF-8 run (the line table's Unicode lines are well formed; anything
// else would read as U+FFFD).
void decodeUtf8(const std::string& bytes, std::vector<char32_t>& points) {
    points.clear();
    size_t at = 0;
    while (at < bytes.size()) {
        const DecodedCharacter d = readUtf8Character(bytes.data() + at, bytes.size() - at);
        if (d.status == DecodeStatus::End) break;
        points.push_back(d.point);
        at += d.length > 0 ? d.length : 1;
    }
}

// The characters of a run drawn from x that can paint a pixel left of limit: those that
// start before it, and one more.
size_t visiblePoints(FallbackFonts& fonts, const std::vector<char32_t>& points, int64_t x,
                     int64_t limit) {
    size_t n = 0;
    while (n < points.size() && x < limit) x += fonts.glyph(points[n++]).width;
    return n < points.size() ? n + 1 : n;
}

// A line of a Unicode text: as drawLine, with TextOutW and the fallback faces.
void drawWideLine(HDC dc, LineFonts& fonts, FallbackFonts& fallback, const TextLine& line,
                  bool cut, int32_t displayWidth) {
    fonts.use(line.font, line.fontSize);
    fallback.use(dc);
    SetBkColor(dc, line.backColor);
    int64_t limit = 0;
    if (cut)
        limit = static_cast<int64_t>(displayWidth) + kRenderMargin +
                2 * static_cast<int64_t>(fonts.cell()) + std::abs(static_cast<int64_t>(line.fontSize));
    const auto segments =
        splitColorEscapes(line.text, line.textColor, [](uint8_t) { return false; });
    std::vector<char32_t> points;
    int64_t x = line.x;
    for (const DrawnSegment& segment : segments) {
        if (segment.bytes.empty()) continue;
        if (cut && x >= limit) break;
        decodeUtf8(segment.bytes, points);
        const size_t shown = cut ? visiblePoints(fallback, points, x, limit) : points.size();
        SetTextColor(dc, segment.color);
        x += drawWideText(fallback, static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                          line.y, points.data(), shown);
        if (shown < points.size()) break;
    }
}

// The surface kept in the slot when its size is right; a new one otherwise.
SectionSurface& surfaceFor(std::unique_ptr<RenderSurface>& slot, int32_t width, int32_t height) {
    auto* kept = dynamic_cast<SectionSurface*>(slot.get());
    if (kept && kept->width() == width && kept->height() == height) return *kept;
    slot.reset();  // the old section goes before the new one is made
    slot = std::make_unique<SectionSurface>(width, height);
    return static_cast<SectionSurface&>(*slot);
}

}  // namespace

void renderPageWithGdi(const PageToRender& page, const LeadBytePredicate& isLeadByte) {
    RenderFrame frame;
    if (!page.pageLayer ||
        !renderFrameOf(page.displayWidth, page.displayHeight,
                       page.title.shown ? page.title.height : 0, page.pageTopOffset, frame))
        return;
    const int32_t displayWidth = page.displayWidth;
    const int32_t displayHeight = page.displayHeight;
    const int32_t width = frame.width;
    const int32_t height = frame.height;
    const PageGeometry& geometry = frame.geometry;

    std::unique_ptr<RenderSurface> ownSlot;
    SectionSurface& surface = surfaceFor(page.surface ? *page.surface : ownSlot, width, height);
    const HDC dc = surface.dc();

    // The section is black below the display width when the last page was taken out of
    // it whole; only the rows that reach pageLayer are read.
    const int64_t usedRows = static_cast<int64_t>(displayHeight) + geometry.topOffset;
    if (!surface.clean) clearRows(surface, 0, surface.height());
    surface.clean = false;
    if (page.title.shown) {
        const int64_t reached = drawTitle(dc, surface.fonts, page.title, displayWidth);
        // Clears whatever of the title reaches below its band.
        clearRows(surface, page.title.height, std::min(reached, usedRows));
    }
    {
        // The code page asked once per byte value, not once per byte of the page.
        std::array<bool, 256> leads{};
        for (size_t b = 0; b < leads.size(); ++b) leads[b] = isLeadByte(static_cast<uint8_t>(b));
        const LeadBytePredicate lead = [&leads](uint8_t b) { return leads[b]; };
        LineFonts fonts(dc, surface.fonts);
        const int32_t lines =
            page.lines ? std::clamp<int32_t>(page.lineCount, 0, kLineTableSize) : 0;
        for (int32_t i = 0; i < lines; ++i) {
            if (page.unicode)
                drawWideLine(dc, fonts, surface.fallback, page.lines[i], page.cutLines, displayWidth);
            else
                drawLine(dc, fonts, page.lines[i], page.cutLines, displayWidth, lead);
        }
    }
    GdiFlush();
    // Outlines and shadows from the pixels the lines left, laid over the rows as they are
    // taken out.
    PageStrokes& strokes = surface.strokes;
    strokes.prepare(surface.bits(), static_cast<size_t>(width), width, height, geometry, page.lines,
                    page.lines ? page.lineCount : 0);
    RowFinish overlay;
    if (!strokes.empty())
        overlay = [&strokes](int32_t row, Pixel* out, int32_t n) { strokes.takeRow(row, out, n); };
    takeRenderRows32(surface.bits(), static_cast<size_t>(width), displayWidth, height, geometry,
                     page.pageLayer, overlay);
    strokes.finish();
    surface.clean = true;
}

}  // namespace qel
