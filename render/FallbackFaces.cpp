/*
 * Holds the table of fallback faces and works out the order in which scripts are searched for a
 * character. The character's own block decides first; the system's code page counts only for wide
 * characters that are not kana, Hangul or Bopomofo. The search takes the scripts in that order
 * and, within each, the table's entries from the top, so the table's order is the preference
 * within a script.
 */
#include "render/FallbackFaces.h"

#include "render/EastAsianWidth.h"

namespace qel {

namespace {

// An entry's index plus one is its face number in FallbackFonts, whose kMaxFaces limits how many
// entries can be used.
constexpr FallbackFace kFaces[] = {
    {FaceScript::Japanese, "Meiryo"},
    {FaceScript::Japanese, "Yu Gothic"},
    {FaceScript::Japanese, "MS Gothic"},
    {FaceScript::Japanese, "Noto Sans CJK JP"},
    {FaceScript::Japanese, "IPAGothic"},
    {FaceScript::SimplifiedChinese, "Microsoft YaHei"},
    {FaceScript::SimplifiedChinese, "SimSun"},
    {FaceScript::SimplifiedChinese, "Noto Sans CJK SC"},
    {FaceScript::SimplifiedChinese, "WenQuanYi Zen Hei"},
    {FaceScript::TraditionalChinese, "Microsoft JhengHei"},
    {FaceScript::TraditionalChinese, "PMingLiU"},
    {FaceScript::TraditionalChinese, "Noto Sans CJK TC"},
    {FaceScript::Korean, "Malgun Gothic"},
    {FaceScript::Korean, "Gulim"},
    {FaceScript::Korean, "Noto Sans CJK KR"},
    {FaceScript::WideCoverage, "Segoe UI"},
    {FaceScript::WideCoverage, "Arial Unicode MS"},
    {FaceScript::WideCoverage, "DejaVu Sans"},
    {FaceScript::WideCoverage, "Noto Sans"},
};

bool within(char32_t p, char32_t first, char32_t last) { return p >= first && p <= last; }

bool isKana(char32_t p) {
    // Halfwidth katakana (U+FF66 to U+FF9F) is not East Asian Wide, so without its range here it
    // would start with the wide-coverage faces.
    return within(p, 0x3040, 0x30FF) || within(p, 0x31F0, 0x31FF) || within(p, 0xFF66, 0xFF9F) ||
           within(p, 0x1B000, 0x1B16F);
}

bool isHangul(char32_t p) {
    return within(p, 0x1100, 0x11FF) || within(p, 0x3130, 0x318F) || within(p, 0xA960, 0xA97F) ||
           within(p, 0xAC00, 0xD7FF) || within(p, 0xFFA0, 0xFFDC);
}

bool isBopomofo(char32_t p) { return within(p, 0x3100, 0x312F) || within(p, 0x31A0, 0x31BF); }

FaceScript scriptOfSystem(uint32_t systemCodePage) {
    switch (systemCodePage) {
        case 936:
            return FaceScript::SimplifiedChinese;
        case 950:
            return FaceScript::TraditionalChinese;
        case 949:
            return FaceScript::Korean;
        default:
            return FaceScript::Japanese;
    }
}

}  // namespace

FallbackFaceList fallbackFaces() { return {kFaces, sizeof kFaces / sizeof kFaces[0]}; }

ScriptOrder fallbackScriptOrder(char32_t point, uint32_t systemCodePage) {
    FaceScript first = FaceScript::WideCoverage;
    // Most kana and Hangul are wide too, so these tests must come before the one for width.
    if (isKana(point)) first = FaceScript::Japanese;
    else if (isHangul(point)) first = FaceScript::Korean;
    else if (isBopomofo(point)) first = FaceScript::TraditionalChinese;
    else if (isEastAsianWide(point)) first = scriptOfSystem(systemCodePage);

    ScriptOrder order{};
    order.scripts[0] = first;
    size_t n = 1;
    // The first script is skipped here so that it fills one slot only: U+4E00 under code page 949
    // gives Korean, Japanese, SimplifiedChinese, TraditionalChinese, WideCoverage.
    for (size_t s = 0; s < kFaceScriptCount; ++s) {
        const auto script = static_cast<FaceScript>(s);
        if (script != first) order.scripts[n++] = script;
    }
    return order;
}

}  // namespace qel
