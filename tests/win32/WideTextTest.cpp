// Unicode text measured and drawn with the wide GDI functions: every character of Japanese,
// Chinese, Korean, Greek and Cyrillic text in Arial shows as a glyph, never as the
// missing-glyph box, because the characters Arial lacks fall back to a face that has them;
// the widths measured are the widths drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FontRecord.h"
#include "platform/GdiHandles.h"
#include "render/FallbackFaces.h"
#include "render/GdiFont_win32.h"
#include "render/GdiWideMeasurer_win32.h"
#include "render/WideText.h"
#include "render/WideTextDraw_win32.h"
#include "tests/win32/DibSurface.h"

namespace {

using qel::FallbackFonts;
using qel::WideFontTable;
using qel::WideGlyph;
using qeltest::DibSurface;

const std::u32string kWorld =
    U"Hello \u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8 \u4E2D\u6587\u6587\u672C "
    U"\uD55C\uAD6D\uC5B4 \u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
    U"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u00E9\u00DF\u20AC";

qel::FontRecord fontRecord(const char* face) {
    qel::FontRecord record{};
    for (size_t i = 0; face[i] && i + 1 < sizeof record.lfFaceName; ++i) record.lfFaceName[i] = face[i];
    record.lfWeight = FW_NORMAL;
    return record;
}

qel::FontRecord arial() { return fontRecord("Arial"); }

std::string hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

bool faceHasGlyph(HDC dc, HFONT font, char32_t point) {
    qel::ScopedSelect in(dc, font);
    const wchar_t unit = static_cast<wchar_t>(point);
    WORD glyph = 0;
    return GetGlyphIndicesW(dc, &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
           glyph != 0xFFFF;
}

// A white surface with a font (Arial unless named) selected for drawing, as the renderer
// draws (no smoothing).
struct Canvas {
    Canvas(int width, int height, int32_t size, const char* face = "Arial")
        : dib(width, height),
          font(qel::createTextFont(fontRecord(face), size, qel::FontQuality::NonAntialiased)),
          selected(dib.dc(), font.get()) {
        clear();
        SetBkMode(dib.dc(), TRANSPARENT);
        SetTextColor(dib.dc(), RGB(0, 0, 0));
        fonts.use(dib.dc());
    }
    void clear() { PatBlt(dib.dc(), 0, 0, dib.width(), dib.height(), WHITENESS); }
    // Pixels of columns [left, right) as drawn, GDI's queue flushed first.
    std::vector<uint32_t> columns(int left, int right) {
        GdiFlush();
        std::vector<uint32_t> out;
        for (int y = 0; y < dib.height(); ++y)
            for (int x = left; x < right; ++x) out.push_back(dib.at(x, y));
        return out;
    }
    static bool inked(const std::vector<uint32_t>& pixels) {
        for (uint32_t p : pixels)
            if (p != 0xFFFFFF) return true;
        return false;
    }

    DibSurface dib;
    qel::ScopedFont font;
    qel::ScopedSelect selected;
    FallbackFonts fonts;
};

// The missing-glyph box of a face (its glyph 0), drawn where a character of that face
// would be drawn.
void drawBox(Canvas& canvas, uint8_t face, int x) {
    HDC dc = canvas.dib.dc();
    qel::ScopedSelect in(dc, canvas.fonts.font(face));
    const int shift = canvas.fonts.ascent(WideFontTable::kOwnFace) - canvas.fonts.ascent(face);
    const WORD box = 0;
    ExtTextOutW(dc, x, face == WideFontTable::kOwnFace ? 0 : shift, ETO_GLYPH_INDEX, nullptr,
                reinterpret_cast<const wchar_t*>(&box), 1, nullptr);
}

TEST(WideText, EveryCharacterInArialComesFromAFaceThatHasIt) {
    Canvas canvas(64, 64, 24);
    HDC dc = canvas.dib.dc();
    int fellBack = 0;
    for (char32_t c : kWorld) {
        if (c == U' ') continue;
        SCOPED_TRACE(hex(c));
        const WideGlyph g = canvas.fonts.glyph(c);
        HFONT font = canvas.fonts.font(g.face);
        ASSERT_NE(nullptr, font) << "face " << canvas.fonts.faceName(g.face);
        EXPECT_TRUE(faceHasGlyph(dc, font, c)) << "drawn in " << canvas.fonts.faceName(g.face);
        EXPECT_GT(g.width, 0);
        if (g.face != WideFontTable::kOwnFace) {
            ++fellBack;
            EXPECT_FALSE(faceHasGlyph(dc, canvas.font.get(), c)) << "Arial has it: no fallback needed";
        }
    }
    // Arial (Liberation Sans here) holds Latin, Greek and Cyrillic, not the East Asian text.
    EXPECT_EQ(15, fellBack);
    const WideGlyph ideograph = canvas.fonts.glyph(0x4E2D);
    EXPECT_EQ(qel::FaceScript::Japanese,
              qel::fallbackFaces().faces[ideograph.face - 1].script) << "on code page 1252";
    const WideGlyph hangul = canvas.fonts.glyph(0xD55C);
    EXPECT_EQ(qel::FaceScript::Korean, qel::fallbackFaces().faces[hangul.face - 1].script);
}

// Drawn alone, each character differs from the box of the face that draws it, and has ink.
// Without the fallback an ideograph in Arial is exactly that box, which shows that the
// comparison sees boxes.
TEST(WideText, NoCharacterDrawsTheMissingGlyphBox) {
    Canvas canvas(64, 40, 24);
    const int x = 8;
    const std::u16string ideograph = u"\u65E5";
    TextOutW(canvas.dib.dc(), x, 0, reinterpret_cast<const wchar_t*>(ideograph.data()), 1);
    const std::vector<uint32_t> plain = canvas.columns(0, 64);
    canvas.clear();
    drawBox(canvas, WideFontTable::kOwnFace, x);
    ASSERT_EQ(canvas.columns(0, 64), plain) << "an ideograph in plain Arial is its box";

    for (char32_t c : kWorld) {
        if (c == U' ') continue;
        SCOPED_TRACE(hex(c));
        canvas.clear();
        const int32_t drawn = qel::drawWideText(canvas.fonts, x, 0, &c, 1);
        const std::vector<uint32_t> glyph = canvas.columns(0, 64);
        EXPECT_TRUE(Canvas::inked(glyph));
        EXPECT_EQ(canvas.fonts.glyph(c).width, drawn);
        canvas.clear();
        drawBox(canvas, canvas.fonts.glyph(c).face, x);
        EXPECT_NE(canvas.columns(0, 64), glyph)
            << "the box of " << canvas.fonts.faceName(canvas.fonts.glyph(c).face);
    }
}

// The whole line: what the measurer gives is what drawing advances, GDI's own extents of
// each face's runs agree, and the prefix widths are the widths of the prefixes.
TEST(WideText, MeasuredWidthIsDrawnWidth) {
    qel::GdiWideMeasurer measurer;
    measurer.selectFont(arial(), 24);
    const int32_t measured = measurer.width(kWorld.data(), kWorld.size());
    EXPECT_GT(measured, 0);

    std::vector<int32_t> prefixes(kWorld.size());
    ASSERT_TRUE(measurer.prefixWidths(kWorld.data(), kWorld.size(), prefixes.data()));
    EXPECT_EQ(measured, prefixes.back());
    for (size_t i = 0; i < kWorld.size(); i += 7)
        EXPECT_EQ(measurer.width(kWorld.data(), i + 1), prefixes[i]) << i;

    // GDI's extent of each run in its face, added up.
    int64_t byRuns = 0;
    HDC dc = measurer.context();
    size_t i = 0;
    while (i < kWorld.size()) {
        const uint8_t face = measurer.glyph(kWorld[i]).face;
        std::u16string units;
        while (i < kWorld.size() && measurer.glyph(kWorld[i]).face == face)
            qel::appendUtf16(units, kWorld[i++]);
        FallbackFonts fonts;
        fonts.use(dc);
        byRuns += fonts.extent(face, reinterpret_cast<const wchar_t*>(units.data()),
                               static_cast<int>(units.size()));
    }
    EXPECT_EQ(measured, byRuns);

    Canvas canvas(measured + 40, 40, 24);
    EXPECT_EQ(measured, qel::drawWideText(canvas.fonts, 4, 0, kWorld.data(), kWorld.size()));
    // Nothing is drawn right of the measured width (the text's last glyph is narrow).
    EXPECT_TRUE(Canvas::inked(canvas.columns(4, 4 + measured)));
    EXPECT_FALSE(Canvas::inked(canvas.columns(4 + measured + 2, measured + 40)));
}

// Opaque cells: a fallback run's cell is filled as high as Arial's, so a line's background
// is one band, and the glyph is drawn on it.
TEST(WideText, OpaqueCellsOfFallbackRunsAreTheFontsCells) {
    Canvas canvas(200, 60, 24);
    HDC dc = canvas.dib.dc();
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    const std::u32string text = U"Ab\u65E5\u672Ccd";
    const int32_t width = qel::drawWideText(canvas.fonts, 0, 10, text.data(), text.size());
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    GdiFlush();
    for (int x = 0; x < width; x += 3) {
        EXPECT_EQ(0xFFFFFFu, canvas.dib.at(x, 9)) << "above the cell at x " << x;
        EXPECT_EQ(0xFFFFFFu, canvas.dib.at(x, 10 + metrics.tmHeight)) << "below the cell at x " << x;
        EXPECT_NE(0xFFFFFFu, canvas.dib.at(x, 10)) << "cell top at x " << x;
        EXPECT_NE(0xFFFFFFu, canvas.dib.at(x, 9 + metrics.tmHeight)) << "cell bottom at x " << x;
    }
    const int ideographs = canvas.fonts.glyph('A').width + canvas.fonts.glyph('b').width;
    bool ink = false;
    for (int y = 10; y < 10 + metrics.tmHeight; ++y)
        for (int x = ideographs; x < ideographs + canvas.fonts.glyph(0x65E5).width; ++x)
            ink = ink || canvas.dib.at(x, y) == 0;
    EXPECT_TRUE(ink) << "the ideograph is drawn on its cell";
    EXPECT_EQ(OPAQUE, GetBkMode(dc));
}

// On a Simplified Chinese system the ideographs shared by the four scripts come from a
// Simplified Chinese face; kana still from a Japanese one. (Wine gives Arial a Chinese
// face there, so the test draws in one without East Asian characters.)
TEST(WideTextCp936, IdeographsFromTheSystemsScript) {
    ASSERT_EQ(936u, GetACP());
    Canvas canvas(64, 64, 24, "DejaVu Sans");
    const WideGlyph ideograph = canvas.fonts.glyph(0x4E2D);
    ASSERT_NE(WideFontTable::kOwnFace, ideograph.face);
    EXPECT_EQ(qel::FaceScript::SimplifiedChinese, qel::fallbackFaces().faces[ideograph.face - 1].script);
    const WideGlyph kana = canvas.fonts.glyph(0x3042);
    ASSERT_NE(WideFontTable::kOwnFace, kana.face);
    EXPECT_EQ(qel::FaceScript::Japanese, qel::fallbackFaces().faces[kana.face - 1].script);
}

}  // namespace
