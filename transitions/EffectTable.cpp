// The nine effects, each listed once with its step routine, at the index of its number.
#include "transitions/Effects.h"

namespace qel {

const EffectEntry kEffects[kEffectCount] = {  // by number: 0 to 8
    {"Instant", InstantStep},
    {"MoveUp", MoveUpStep},
    {"MoveLeft", MoveLeftStep},
    {"WipeBottomToTop", WipeBottomToTopStep},
    {"WipeTopToBottom", WipeTopToBottomStep},
    {"WipeRightToLeft", WipeRightToLeftStep},
    {"WipeLeftToRight", WipeLeftToRightStep},
    {"HorizontalBlinds", HorizontalBlindsStep},
    {"VerticalBlinds", VerticalBlindsStep},
};

EffectStep effectStep(int32_t effect) {
    // Negative numbers turn into large unsigned ones and fall outside the table.
    const uint32_t index = static_cast<uint32_t>(effect);
    return index < kEffectCount ? kEffects[index].step : nullptr;
}

}  // namespace qel
