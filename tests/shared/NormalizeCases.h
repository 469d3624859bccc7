// Normalisation form C as qeltool convert applies it: the native build (utf8proc) and the
// Windows build (NormalizeString) are both held to this one table.
#pragma once

#include <string>
#include <vector>

namespace qeltest {

struct NormalizeCase {
    const char* name;
    std::u32string text;
    std::u32string nfc;
};

inline std::vector<NormalizeCase> normalizeCases() {
    return {
        {"empty", U"", U""},
        {"composed text stays", U"Caf\u00E9 \u65E5\u672C \u0416", U"Caf\u00E9 \u65E5\u672C \u0416"},
        {"e and a combining acute", U"Cafe\u0301", U"Caf\u00E9"},
        {"A and a ring", U"A\u030A", U"\u00C5"},
        {"the angstrom sign", U"\u212B", U"\u00C5"},
        {"two marks in either order", U"a\u0302\u0323 a\u0323\u0302", U"\u1EAD \u1EAD"},
        {"kana and the voiced mark", U"\u304B\u3099\u30CF\u309A", U"\u304C\u30D1"},
        {"Hangul jamo", U"\u1112\u1161\u11AB", U"\uD55C"},
        {"a compatibility ideograph", U"\uF900", U"\u8C48"},
        {"an excluded composition", U"\u0958", U"\u0915\u093C"},
        {"beyond the BMP", U"\U0001D15E x", U"\U0001D157\U0001D165 x"},
        {"control lines and escapes stay", U"_c255000000\r\n\\rA\u0301\n", U"_c255000000\r\n\\r\u00C1\n"},
    };
}

}  // namespace qeltest
