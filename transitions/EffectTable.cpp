// The nine effects, each listed once with its step routine and traits, at the index of its
// number; and the counter rules around one step.
#include "platform/FailureReport.h"
#include "transitions/Effects.h"

namespace qel {

namespace {

using Closing = EffectTraits::Closing;

// Numbers outside 0 to 8 have no step routine. A number above 8 never closes: the last page
// stays, presented every tick, until the playback is stopped. A negative number closes at
// its first due step, which is done at once.
constexpr EffectEntry kBeyondTable = {"(none)", nullptr, {true, Closing::Never, false}};
constexpr EffectEntry kNegative = {"(none)", nullptr, {true, Closing::Steps, false}};

}  // namespace

//                                             holds  closing          splits last line
const EffectEntry kEffects[kEffectCount] = {  // by number: 0 to 8
    {"Instant", InstantStep,                   {true, Closing::AtOnce, false}},
    {"MoveUp", MoveUpStep,                     {true, Closing::Steps, true}},
    {"MoveLeft", MoveLeftStep,                 {false, Closing::Steps, false}},
    {"WipeBottomToTop", WipeBottomToTopStep,   {true, Closing::Steps, false}},
    {"WipeTopToBottom", WipeTopToBottomStep,   {true, Closing::Steps, false}},
    {"WipeRightToLeft", WipeRightToLeftStep,   {true, Closing::Steps, false}},
    {"WipeLeftToRight", WipeLeftToRightStep,   {true, Closing::Steps, false}},
    {"HorizontalBlinds", HorizontalBlindsStep, {true, Closing::Steps, false}},
    {"VerticalBlinds", VerticalBlindsStep,     {true, Closing::Steps, false}},
};

const EffectEntry& effectEntry(int32_t effect) {
    if (effect < 0) return kNegative;
    return static_cast<uint32_t>(effect) < kEffectCount ? kEffects[effect] : kBeyondTable;
}

EffectStep effectStep(int32_t effect) { return effectEntry(effect).step; }

const EffectTraits& effectTraits(int32_t effect) { return effectEntry(effect).traits; }

bool runEffectStep(EffectStep step, const TransitionFrame& frame, int32_t& stepIndex,
                   int32_t finish) {
    bool done = true;
    try {
        if (step) done = step(frame, stepIndex, finish);
    } catch (...) {
        reportFailure("DoTransition\r\n");
        return true;
    }
    // Unsigned: the counter of a very long MoveLeft wraps instead of overflowing.
    stepIndex = done ? 0 : static_cast<int32_t>(static_cast<uint32_t>(stepIndex) + 1u);
    return done;
}

}  // namespace qel
