// The effects by number, each listed once with its step routine.
#include "transitions/Effects.h"

namespace qel {

const EffectEntry kEffects[kEffectCount] = {
    {Effect::Instant, "Instant", InstantStep},
    {Effect::MoveUp, "MoveUp", MoveUpStep},
    {Effect::MoveLeft, "MoveLeft", MoveLeftStep},
    {Effect::WipeBottomToTop, "WipeBottomToTop", WipeBottomToTopStep},
    {Effect::WipeTopToBottom, "WipeTopToBottom", WipeTopToBottomStep},
    {Effect::WipeRightToLeft, "WipeRightToLeft", WipeRightToLeftStep},
    {Effect::WipeLeftToRight, "WipeLeftToRight", WipeLeftToRightStep},
    {Effect::HorizontalBlinds, "HorizontalBlinds", HorizontalBlindsStep},
    {Effect::VerticalBlinds, "VerticalBlinds", VerticalBlindsStep},
};

EffectStep effectStep(int32_t effect) {
    // Negative numbers turn into large unsigned ones and fall outside the table.
    const uint32_t index = static_cast<uint32_t>(effect);
    return index < kEffectCount ? kEffects[index].step : nullptr;
}

}  // namespace qel
