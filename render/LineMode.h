// How the layout breaks the text into lines ("TurnLine Mode").
#pragma once

#include <cstdint>

namespace qel {

enum class LineMode : int32_t {
    Cut = 0,          // lines end at LF; a line wider than the display is drawn clipped
    AutoTurn = 1,     // lines end at LF or before the character that would overflow the width
    IgnoreEnter = 2,  // lines end only at the width; LF ends only a control line
    WordWrap = 3,     // lines end at LF or at the last break between words that fits
    WordWrapIgnoreEnter = 4,  // as WordWrap, but LF ends only a control line
};

// Values other than 0 to 4 behave as Cut.
constexpr LineMode lineModeOf(int32_t value) {
    return value >= 1 && value <= 4 ? static_cast<LineMode>(value) : LineMode::Cut;
}

// Modes whose ordinary lines run on over LFs.
constexpr bool dropsLineFeeds(LineMode mode) {
    return mode == LineMode::IgnoreEnter || mode == LineMode::WordWrapIgnoreEnter;
}

constexpr bool wrapsWords(LineMode mode) {
    return mode == LineMode::WordWrap || mode == LineMode::WordWrapIgnoreEnter;
}

}  // namespace qel
