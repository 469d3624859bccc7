// Where a word-wrapped line breaks when its next unit does not fit.
#pragma once

#include <cstddef>
#include <vector>

#include "render/TextUnits.h"

namespace qel {

// The line holds units and over is the unit that does not fit behind them. Returns how many
// of the units the line keeps: it breaks after the last visible unit that is followed by
// spaces, or that is or precedes a wide character, unless that unit may not end a line or
// the next visible one may not begin one. Without such a place the line keeps every unit up
// to its last visible one (the break before the unit that overflows); without a visible unit
// it keeps them all. Units behind the break (spaces, escapes) go to the next line, where its
// spaces are dropped.
size_t wordBreak(const std::vector<TextUnit>& units, const TextUnit& over);

}  // namespace qel
