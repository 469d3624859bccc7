// Unicode text in normalisation form C: decomposed accents and kana, as editors on some
// systems write them, become the one character the code pages hold. NormalizeString on
// Windows, utf8proc natively; both follow the Unicode standard, so they agree.
#pragma once

#include <string>

namespace qeltool {

// The text in form C; the text as it is when it holds no valid characters to normalise.
std::u32string normalizeToNfc(const std::u32string& text);

}  // namespace qeltool
