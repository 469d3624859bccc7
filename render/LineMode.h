// How the layout breaks the text into lines ("TurnLine Mode").
#pragma once

#include <cstdint>

namespace qel {

enum class LineMode : int32_t {
    Cut = 0,          // lines end at LF; a line wider than the display is drawn clipped
    AutoTurn = 1,     // lines end at LF or before the character that would overflow the width
    IgnoreEnter = 2,  // lines end only at the width; LF ends only a control line
};

// Values other than 0, 1 and 2 behave as Cut.
constexpr LineMode lineModeOf(int32_t value) {
    return value == 1 ? LineMode::AutoTurn
                      : value == 2 ? LineMode::IgnoreEnter : LineMode::Cut;
}

}  // namespace qel
