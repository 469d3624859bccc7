// An owner-drawn push button whose whole face shows a colour, with a raised bevel, a
// sunken look while held down and the dotted focus frame. It only displays: the page that
// owns it keeps the colour and binds the button again after each change.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/AttachedWindow.h"

class CColorButton : public qel::AttachedWindow {
public:
    static constexpr const char* kClassName = "CColorButton";

    CColorButton() = default;

    // Attaches to item `controlId` of `parent` and takes the four drawing values. Returns 0,
    // keeping the previous values, when `parent` has no such item; 1 otherwise.
    BOOL BindToItem(UINT controlId, HWND parent, COLORREF face, COLORREF caption,
                    COLORREF disabledCaption, int32_t bevel);

    void DrawItem(const DRAWITEMSTRUCT& item) override;

    // Rings of the bevel, outermost first: `width` > 0 raised, < 0 sunken, 0 nothing.
    static void DrawBevel(HDC dc, const RECT& rect, int32_t width);

    COLORREF captionColor = 0;
    COLORREF faceColor = 0;
    COLORREF disabledCaptionColor = 0;
    int32_t bevelWidth = 0;

private:
    void drawCaption(HDC dc, const RECT& face, COLORREF color) const;
    void drawFace(HDC dc, const RECT& face, int32_t bevel) const;
};
