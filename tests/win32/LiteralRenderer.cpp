// The renderer as the page rendering was first written, kept as the oracle of the
// product's renderer: a fresh bitmap compatible with the screen for every page, the black
// fill, the title band clipped to its height, the lines with a font of their own each,
// then a 24-bit read-back through GetDIBits into pageLayer.
#include "tests/win32/LiteralRenderer.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "platform/GdiHandles.h"
#include "render/GdiFont_win32.h"
#include "render/ColorEscapes.h"
#include "render/PageCursor.h"
#include "render/PageReadBack.h"

namespace qel::testing {

namespace {

// Every screen is read back at 24 bits: GetDIBits converts from the screen's own format, so
// pages reach pageLayer whatever the depth of the screen.
constexpr int kReadBackDepth = 24;

int byteCount(const std::string& s) {
    return s.size() > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(s.size());
}

int32_t extent(HDC dc, const std::string& s) {
    SIZE size{};
    if (s.empty() || !GetTextExtentPointA(dc, s.data(), byteCount(s), &size)) return 0;
    return size.cx;
}

void fillBlack(HDC dc, HBRUSH black, int32_t top, int32_t width, int32_t height) {
    if (top >= height) return;
    const RECT area{0, top, width, height};
    FillRect(dc, &area, black);
}

// Where something size pixels long starts when it is centred in room pixels: as many pixels
// before it as after it, or one fewer when the spare pixels are odd; with none to spare it
// starts at 0. Written from that rule, not taken from the renderer, so that a fault there
// shows in the pixels.
int32_t centredStart(int64_t room, int64_t size) {
    const int64_t spare = room - size;
    return spare > 0 ? static_cast<int32_t>(spare / 2) : 0;
}

void drawTitle(HDC dc, const TitleSettings& title, int32_t displayWidth) {
    ScopedFont font(createTextFont(title.font, title.fontSize, FontQuality::NonAntialiased));
    ScopedSelect selected(dc, font.get());
    SetTextColor(dc, static_cast<COLORREF>(title.color));
    SetBkColor(dc, static_cast<COLORREF>(title.backColor));

    // Centred in the band when asked: across the display by the title's extent, down the
    // band by its font size.
    int32_t tx = 0, ty = 0;
    if (title.autoCenter) {
        ty = centredStart(title.height, title.fontSize);
        tx = centredStart(displayWidth, extent(dc, title.text));
    }
    TextOutA(dc, tx, ty, title.text.data(), byteCount(title.text));
}

void drawLine(HDC dc, const TextLine& line, const LeadBytePredicate& isLeadByte) {
    ScopedFont font(createTextFont(line.font, line.fontSize, FontQuality::NonAntialiased));
    ScopedSelect selected(dc, font.get());
    SetBkColor(dc, line.backColor);

    const auto segments = splitColorEscapes(line.text, line.textColor, isLeadByte);
    int32_t x = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const DrawnSegment& segment = segments[i];
        SetTextColor(dc, segment.color);
        TextOutA(dc, x, line.y, segment.bytes.data(), byteCount(segment.bytes));
        if (i + 1 < segments.size()) x += extent(dc, segment.bytes);
    }
}

// Draws the page into a new bitmap of width x height, compatible with the screen.
HBITMAP drawPage(const PageToRender& page, int32_t width, int32_t height,
                 const LeadBytePredicate& isLeadByte) {
    ScopedDC display(CreateDCA("Display", nullptr, nullptr, nullptr));
    ScopedDC memory(CreateCompatibleDC(display.get()));
    ScopedBitmap bitmap(CreateCompatibleBitmap(display.get(), width, height));
    {
        ScopedSelect bitmapSelected(memory.get(), bitmap.get());
        const HDC dc = memory.get();

        ScopedBrush black(CreateSolidBrush(RGB(0, 0, 0)));
        fillBlack(dc, black.get(), 0, width, height);
        if (page.title.shown) drawTitle(dc, page.title, page.displayWidth);
        // Clears whatever of the title reaches below its band.
        fillBlack(dc, black.get(), std::max<int32_t>(page.title.height, 0), width, height);
        black.reset();

        const int32_t lines = page.lines ? std::clamp<int32_t>(page.lineCount, 0, kLineTableSize) : 0;
        for (int32_t i = 0; i < lines; ++i) drawLine(dc, page.lines[i], isLeadByte);
    }
    return bitmap.release();
}

// Reads the bitmap back at 24 bits into pageLayer.
void readBack(HBITMAP bitmap, int32_t width, int32_t height, const PageGeometry& geometry,
              Pixel* pageLayer) {
    const size_t rowBytes = dibRowBytes(width, kReadBackDepth);
    const uint64_t total = sizeof(BITMAPINFOHEADER) + static_cast<uint64_t>(rowBytes) * height;
    if (total > static_cast<uint64_t>(INT32_MAX)) throw std::bad_alloc();

    ScopedGlobal block(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(total));
    if (!block) throw std::bad_alloc();
    ScopedGlobalLock locked(block.get());
    if (!locked) throw std::bad_alloc();

    auto* header = static_cast<BITMAPINFOHEADER*>(locked.data());
    uint8_t* rows = static_cast<uint8_t*>(locked.data()) + sizeof(BITMAPINFOHEADER);

    BITMAP info{};
    const bool haveBitmap = bitmap && GetObjectA(bitmap, sizeof info, &info) == sizeof info &&
                            info.bmWidth == width && info.bmHeight == height;
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = haveBitmap ? info.bmWidth : width;
    header->biHeight = haveBitmap ? info.bmHeight : height;
    header->biPlanes = 1;
    header->biBitCount = kReadBackDepth;
    header->biCompression = BI_RGB;

    if (haveBitmap) {
        ScopedWindowDC screen(nullptr);
        ScopedSelectPalette palette(screen.get(),
                                    static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
        GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height), rows,
                  reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
    }
    // A failed read-back leaves the zero-filled rows: the page comes out transparent.
    convertReadBack24(rows, rowBytes, width, height, geometry, pageLayer);
}

}  // namespace

void renderPageLiterally(const PageToRender& page, const LeadBytePredicate& isLeadByte) {
    RenderFrame frame;
    if (!page.pageLayer ||
        !renderFrameOf(page.displayWidth, page.displayHeight,
                       page.title.shown ? page.title.height : 0, page.pageTopOffset, frame))
        return;
    ScopedBitmap bitmap(drawPage(page, frame.width, frame.height, isLeadByte));
    readBack(bitmap.get(), frame.width, frame.height, frame.geometry, page.pageLayer);
}

}  // namespace qel::testing
