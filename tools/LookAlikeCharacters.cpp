#include "tools/LookAlikeCharacters.h"

namespace qeltool {

namespace {

// Code page 932 against the JIS X 0208 and JIS X 0212 tables of other systems (Shift_JIS,
// EUC-JP, ISO-2022-JP), and code page 936 against GB 2312's. A row is needed only where
// the code page does not hold the other table's character itself: GB 2312's U+2015 at
// 0xA1AA, for one, is held by code page 936 at 0xA844, so it needs none. The backslash
// that some tables give 0x815F is ASCII here and stays the escape character.
constexpr LookAlike kRows[] = {
    {932, 0x301C, 0xFF5E},  // 〜 WAVE DASH -> ～ FULLWIDTH TILDE, 0x8160
    {932, 0x2016, 0x2225},  // ‖ DOUBLE VERTICAL LINE -> ∥ PARALLEL TO, 0x8161
    {932, 0x2212, 0xFF0D},  // − MINUS SIGN -> － FULLWIDTH HYPHEN-MINUS, 0x817C
    {932, 0x00A2, 0xFFE0},  // ¢ CENT SIGN -> ￠, 0x8191
    {932, 0x00A3, 0xFFE1},  // £ POUND SIGN -> ￡, 0x8192
    {932, 0x00AC, 0xFFE2},  // ¬ NOT SIGN -> ￢, 0x81CA
    {932, 0x2014, 0x2015},  // — EM DASH -> ― HORIZONTAL BAR, 0x815C
    {932, 0x00A6, 0xFFE4},  // ¦ BROKEN BAR -> ￤, 0xFA55
    {936, 0x30FB, 0x00B7},  // ・ KATAKANA MIDDLE DOT -> · MIDDLE DOT, 0xA1A4
};

}  // namespace

LookAlikeList lookAlikeCharacters() { return {kRows, sizeof kRows / sizeof kRows[0]}; }

char32_t lookAlikeFor(int codePage, char32_t written) {
    for (const LookAlike& row : kRows)
        if (row.codePage == codePage && row.written == written) return row.windows;
    return 0;
}

}  // namespace qeltool
