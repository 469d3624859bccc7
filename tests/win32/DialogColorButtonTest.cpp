// The colour button's looks, read from the pixels DrawItem leaves on a memory DC.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/ColorButton.h"
#include "tests/win32/DibSurface.h"

namespace {

constexpr int kW = 40;
constexpr int kH = 20;
constexpr UINT kId = 100;
constexpr COLORREF kFace = RGB(0, 0, 255);  // blue: 0x00FF0000 in the colour layout
constexpr COLORREF kDisabled = RGB(128, 0, 0);

// A parent with one owner-drawn button, and a 32-bit DIB section to draw on.
class ColorButtonPixels : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
        ASSERT_NE(nullptr, parent);
        button = CreateWindowA("BUTTON", "", WS_CHILD | BS_OWNERDRAW, 0, 0, kW, kH, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)), nullptr,
                               nullptr);
        ASSERT_NE(nullptr, button);
        surface = std::make_unique<qeltest::DibSurface>(kW, kH);
    }
    void TearDown() override {
        surface.reset();
        DestroyWindow(parent);
    }
    void draw(UINT state) {
        for (int i = 0; i < kW * kH; ++i) surface->bits()[i] = 0x123456;
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.CtlID = kId;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = button;
        item.hDC = surface->dc();
        item.rcItem = RECT{0, 0, kW, kH};
        GdiFlush();
        colorButton.DrawItem(item);
        GdiFlush();
    }
    // Pixel as 0x00RRGGBB.
    uint32_t at(int x, int y) const { return surface->at(x, y); }
    bool bind() {
        return colorButton.BindToItem(kId, parent, kFace, RGB(255, 255, 255), kDisabled, 2);
    }
    int countOf(uint32_t pixel, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y) == pixel;
        return n;
    }

    HWND parent = nullptr;
    HWND button = nullptr;
    std::unique_ptr<qeltest::DibSurface> surface;
    CColorButton colorButton;
};

constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kInvertedBlue = 0xFFFF00;

struct Probe {
    int x, y;
    uint32_t pixel;
    const char* what;
};

// Normal look: two raised rings; ring 0 light 0xFF / dark 0x7F, ring 1 0xDF / 0x55.
const Probe kNormal[] = {
    {0, 0, 0xFFFFFF, "ring 0 top-left corner"},   {10, 0, 0xFFFFFF, "ring 0 top"},
    {kW - 1, 0, 0xFFFFFF, "ring 0 top-right belongs to the top edge"},
    {kW - 1, 1, 0x7F7F7F, "ring 0 right edge starts one below"},
    {0, 10, 0xFFFFFF, "ring 0 left"},            {10, kH - 1, 0x7F7F7F, "ring 0 bottom"},
    {kW - 1, 10, 0x7F7F7F, "ring 0 right"},      {0, kH - 1, 0xFFFFFF, "ring 0 bottom-left"},
    {1, 1, 0xDFDFDF, "ring 1 corner"},           {10, 1, 0xDFDFDF, "ring 1 top"},
    {1, 10, 0xDFDFDF, "ring 1 left"},            {10, kH - 2, 0x555555, "ring 1 bottom"},
    {kW - 2, 10, 0x555555, "ring 1 right"},      {2, 2, kBlue, "face inside the bevel"},
    {20, 10, kBlue, "face centre"},
};

TEST_F(ColorButtonPixels, NormalLookHeldDownWithoutFocusAndDisabledWithoutCaption) {
    ASSERT_TRUE(bind());
    // Held down without the focus, and disabled with an empty caption, look normal too.
    for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED), static_cast<UINT>(ODS_DISABLED)}) {
        draw(state);
        for (const Probe& p : kNormal)
            EXPECT_EQ(p.pixel, at(p.x, p.y)) << p.what << " state " << state;
    }
}

TEST_F(ColorButtonPixels, FocusAddsOneDottedFrameFourPixelsIn) {
    ASSERT_TRUE(bind());
    draw(ODS_FOCUS);
    // The frame inverts the face on the rectangle (4, 4)-(kW-4, kH-4), every other pixel.
    const int inverted = countOf(kInvertedBlue, 4, 4, kW - 4, 5);
    EXPECT_GE(inverted, (kW - 8) / 2 - 1);
    EXPECT_LE(inverted, (kW - 8) / 2 + 1);
    EXPECT_EQ(0, countOf(kInvertedBlue, 5, 5, kW - 5, kH - 5));  // nothing inside
    EXPECT_EQ(0, countOf(kInvertedBlue, 0, 0, kW, 4));            // nothing outside
    EXPECT_EQ(0xFFFFFFu, at(0, 0));
    EXPECT_EQ(0xDFDFDFu, at(1, 1));
}

TEST_F(ColorButtonPixels, PressedWithFocusIsOneSunkenRingAndOneFrame) {
    ASSERT_TRUE(bind());
    draw(ODS_FOCUS | ODS_SELECTED);
    EXPECT_EQ(0x808080u, at(10, 0));       // top dark
    EXPECT_EQ(0x808080u, at(0, 10));       // left dark
    EXPECT_EQ(0xFFFFFFu, at(10, kH - 1));  // bottom light
    EXPECT_EQ(0xFFFFFFu, at(kW - 1, 10));  // right light
    EXPECT_EQ(kBlue, at(1, 1));            // a single ring: face right inside it
    EXPECT_EQ(kBlue, at(kW - 2, kH - 2));
    const int inverted = countOf(kInvertedBlue, 4, 4, kW - 4, 5);
    EXPECT_GE(inverted, (kW - 8) / 2 - 1);  // one frame: a second would undo the first
    EXPECT_LE(inverted, (kW - 8) / 2 + 1);
}

TEST_F(ColorButtonPixels, CaptionColoursNormalDisabledAndDisabledWithFocus) {
    ASSERT_TRUE(bind());
    SetWindowTextA(button, "WWW");
    struct Case {
        UINT state;
        int white, disabled;  // expected: > 0 or == 0
    };
    const Case cases[] = {{0, 1, 0},
                          {ODS_DISABLED, 0, 1},
                          {ODS_DISABLED | ODS_FOCUS, 1, 0}};
    for (const Case& c : cases) {
        draw(c.state);
        const int white = countOf(0xFFFFFF, 2, 2, kW - 2, kH - 2);
        const int red = countOf(0x800000, 2, 2, kW - 2, kH - 2);
        EXPECT_EQ(c.white > 0, white > 0) << c.state;
        EXPECT_EQ(c.disabled > 0, red > 0) << c.state;
    }
}

TEST_F(ColorButtonPixels, BindingAgainReplacesTheColoursAndMissingItemsBindNothing) {
    EXPECT_FALSE(colorButton.BindToItem(kId + 1, parent, RGB(1, 2, 3), 0, 0, 2));
    EXPECT_EQ(nullptr, colorButton.hwnd());
    ASSERT_TRUE(bind());
    const LONG_PTR procAfterFirst = GetWindowLongPtrW(button, GWLP_WNDPROC);
    ASSERT_TRUE(colorButton.BindToItem(kId, parent, RGB(0, 255, 0), 0, 0, 2));
    EXPECT_EQ(procAfterFirst, GetWindowLongPtrW(button, GWLP_WNDPROC));  // attached once
    EXPECT_EQ(button, colorButton.hwnd());
    EXPECT_EQ(RGB(0, 255, 0), colorButton.faceColor);
    EXPECT_FALSE(colorButton.BindToItem(kId + 1, parent, RGB(9, 9, 9), 0, 0, 2));
    EXPECT_EQ(RGB(0, 255, 0), colorButton.faceColor);  // kept after a failed bind
    draw(0);
    EXPECT_EQ(0x00FF00u, at(20, 10));
}

}  // namespace
