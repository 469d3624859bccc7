/*
 * Paints a push button from four stored values and the item state that arrives with each draw
 * request. BindToItem attaches to the control and stores the values; DrawItem later reads them and
 * paints in layers, face fill first, then bevel, then caption, so each layer covers the one
 * before. The caption is not stored but fetched from the window at each painting.
 */
#include "platform/ColorButton.h"

#include <cstdlib>

#include "platform/GdiHandles.h"

namespace {

constexpr int kFocusInset = 4;
constexpr int kCaptionSize = 512;
// DT_VCENTER takes effect only together with DT_SINGLELINE.
constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// A grey relative to the selected palette: the device picks its nearest entry.
COLORREF paletteGrey(int level) { return 0x02000000u | RGB(level, level, level); }

void drawLine(HDC dc, COLORREF color, int x0, int y0, int x1, int y1) {
    qel::ScopedPen pen(CreatePen(PS_SOLID, 1, color));
    // Declared after the pen, so its destructor runs first: a pen must not be deleted while a
    // device context still has it selected.
    qel::ScopedSelect selected(dc, pen.get());
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

}  // namespace

BOOL CColorButton::BindToItem(UINT controlId, HWND parent, COLORREF face, COLORREF caption,
                              COLORREF disabledCaption, int32_t bevel) {
    if (!SubclassDlgItem(controlId, parent)) return FALSE;
    faceColor = face;
    captionColor = caption;
    disabledCaptionColor = disabledCaption;
    bevelWidth = bevel;
    return TRUE;
}

void CColorButton::DrawBevel(HDC dc, const RECT& rect, int32_t width) {
    const int rings = std::abs(width);
    RECT r = rect;
    for (int i = 0; i < rings; ++i) {
        COLORREF light;
        COLORREF dark;
        // A single ring uses fixed white and mid grey. Several rings fade inwards: for i = 0, 1, 2
        // light is 255, 223, 213 and dark is 127, 85, 63.
        if (rings == 1) {
            light = RGB(255, 255, 255);
            dark = RGB(128, 128, 128);
        } else {
            light = paletteGrey(192 + 63 / (i + 1));
            dark = paletteGrey(255 / (i + 2));
        }
        const COLORREF topLeft = width > 0 ? light : dark;
        const COLORREF bottomRight = width > 0 ? dark : light;
        drawLine(dc, topLeft, r.left, r.top, r.right, r.top);
        drawLine(dc, topLeft, r.left, r.top, r.left, r.bottom);
        // LineTo leaves out its end point, so right and bottom work as exclusive bounds. Starting
        // one pixel in leaves the bottom-left corner to the left edge's colour.
        drawLine(dc, bottomRight, r.left + 1, r.bottom - 1, r.right, r.bottom - 1);
        drawLine(dc, bottomRight, r.right - 1, r.top + 1, r.right - 1, r.bottom);
        InflateRect(&r, -1, -1);
    }
}

void CColorButton::drawCaption(HDC dc, const RECT& face, COLORREF color) const {
    char caption[kCaptionSize] = {};
    if (hwnd()) GetWindowTextA(hwnd(), caption, kCaptionSize);
    qel::ScopedTextColor textColor(dc, color);
    SetBkMode(dc, TRANSPARENT);
    RECT r = face;
    DrawTextA(dc, caption, -1, &r, kCaptionFormat);
}

void CColorButton::drawFace(HDC dc, const RECT& face, int32_t bevel) const {
    {
        qel::ScopedBrush brush(CreateSolidBrush(faceColor));
        if (brush) FillRect(dc, &face, brush.get());
    }
    DrawBevel(dc, face, bevel);
    drawCaption(dc, face, captionColor);
}

void CColorButton::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT face;
    CopyRect(&face, &item.rcItem);
    RECT focus;
    CopyRect(&focus, &item.rcItem);
    InflateRect(&focus, -kFocusInset, -kFocusInset);

    drawFace(dc, face, bevelWidth);

    if (item.itemState & ODS_FOCUS) {
        // DrawFocusRect inverts pixels, so a second call on the same rectangle would erase the
        // frame; the held-down branch therefore repaints the face before drawing it again.
        DrawFocusRect(dc, &focus);
        if (item.itemState & ODS_SELECTED) {
            // Held down: the sunken look covers the first frame, so one frame shows.
            drawFace(dc, face, -1);
            DrawFocusRect(dc, &focus);
        }
        return;
    }
    // Reached only without focus; the disabled colour goes over the caption that drawFace has
    // already drawn.
    if (item.itemState & ODS_DISABLED) drawCaption(dc, face, disabledCaptionColor);
}
