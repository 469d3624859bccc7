// The characters that the word-wrap modes keep with their neighbour: those that may not
// begin a line (closing brackets, punctuation, small kana, iteration marks) and those that
// may not end one (opening brackets). Listed once, as Unicode code points; TextCodePage
// turns them into the bytes of the text's code page, where the code page has them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel {

struct CodePointList {
    const uint32_t* points;
    size_t count;
};

CodePointList mayNotBeginLine();
CodePointList mayNotEndLine();

}  // namespace qel
