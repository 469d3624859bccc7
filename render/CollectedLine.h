// The line the collectors build for the page builder, and where the text goes on after it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "render/LineBytes.h"
#include "render/TextUnits.h"

namespace qel {

struct CollectedLine {
    LineBytes bytes;              // what the line table receives, escapes included
    LineBytes drawn;              // word-wrap modes: what bytes draws, escapes left out
    std::vector<TextUnit> units;  // word-wrap modes: the units of bytes
    bool controlLine = false;     // its first unit is an underscore: a command, not shown
    size_t commandLength = std::string::npos;  // control lines: the bytes the command reads
    size_t next = 0;                           // text offset where the line after it begins
    bool continues = false;                    // the next line follows a word-wrap break
};

}  // namespace qel
