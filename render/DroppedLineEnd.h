// Where line feeds are dropped between words (line mode 4), whether the line end between
// two characters of a Unicode text reads as a space. It does where the same text saved in
// the system's code page would have one there, that is between two characters other than
// spaces that the code page holds in one byte each; a character the code page cannot hold
// counts as one byte when it is not East Asian Wide or Fullwidth (as Greek or Cyrillic are
// in the code pages made for them), so Cyrillic lines still part in words while Korean
// lines join as Japanese and Chinese ones do.
#pragma once

#include <cstdint>

namespace qel {

// How the system's code page holds a character.
enum class CodePageForm : uint8_t { OneByte, TwoBytes, None };

// The line end between before and after, with the code page's form of each character.
// Spaces here are what the byte rule takes for them: U+0020 and the control codes below
// it, and U+007F.
template <typename FormOf>
bool lineEndReadsAsSpace(char32_t before, char32_t after, FormOf formOf);

// One side of the rule, for callers that keep it from the character before.
bool countsAsOneByteCharacter(char32_t point, CodePageForm form);

template <typename FormOf>
bool lineEndReadsAsSpace(char32_t before, char32_t after, FormOf formOf) {
    return countsAsOneByteCharacter(before, formOf(before)) &&
           countsAsOneByteCharacter(after, formOf(after));
}

}  // namespace qel
