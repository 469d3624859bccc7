// Characters that other systems decode from the bytes of a Japanese or Chinese text
// differently from Windows: converting such a character back, it is written as the
// character that Windows shows for those bytes, which looks the same (the wave dash that
// JIS X 0208 tables give as U+301C is U+FF5E in code page 932, both at 0x8160).
#pragma once

#include <cstddef>

namespace qeltool {

struct LookAlike {
    int codePage;
    char32_t written;  // as other systems' tables have it, missing from the code page
    char32_t windows;  // the character of the code page that looks the same
};

struct LookAlikeList {
    const LookAlike* rows;
    size_t count;
};

LookAlikeList lookAlikeCharacters();

// The code page's stand-in for a character it lacks, or 0 when it has none.
char32_t lookAlikeFor(int codePage, char32_t written);

}  // namespace qeltool
