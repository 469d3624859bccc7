// The nine transition effects. Every effect has the same shape: it takes the two layers and
// their geometry, the step index n and the closing flag, performs one step and reports
// whether the effect is complete. DoTransition picks the effect from kEffects by number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Color.h"
#include "transitions/PageColumns.h"
#include "transitions/TextRing.h"

namespace qel {

// What one step works on. text and page are width x height pixels, top-down.
struct TransitionFrame {
    Pixel* text = nullptr;
    const Pixel* page = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t titleRows = 0;   // MoveUp: rows 0 .. titleRows-1 are the title band (>= 0)
    int32_t extent = 0;      // MoveLeft: number of steps (at least 1 is made)
    // How text is laid out (see TextRing). Without one, text is always in order and the
    // moves shift the whole text area each step.
    TextRing* ring = nullptr;
    // MoveLeft: where the page's columns are read from in runs (none: from the page).
    PageColumns* columns = nullptr;
};

// One step of an effect; finish != 0 asks for the closing step. Returns done.
using EffectStep = bool (*)(const TransitionFrame& frame, int32_t n, int32_t finish);

bool InstantStep(const TransitionFrame& frame, int32_t n, int32_t finish);
bool MoveUpStep(const TransitionFrame& frame, int32_t n, int32_t finish);
bool MoveLeftStep(const TransitionFrame& frame, int32_t n, int32_t finish);
bool WipeBottomToTopStep(const TransitionFrame& frame, int32_t n, int32_t finish);
bool WipeTopToBottomStep(const TransitionFrame& frame, int32_t n, int32_t finish);
bool WipeRightToLeftStep(const TransitionFrame& frame, int32_t n, int32_t finish);
bool WipeLeftToRightStep(const TransitionFrame& frame, int32_t n, int32_t finish);
bool HorizontalBlindsStep(const TransitionFrame& frame, int32_t n, int32_t finish);
bool VerticalBlindsStep(const TransitionFrame& frame, int32_t n, int32_t finish);

// How the page state machine and the layout treat an effect.
struct EffectTraits {
    enum class Closing {
        AtOnce,  // the playback finishes without a closing step
        Steps,   // closing steps run until the effect reports done
        Never,   // the last page stays until the playback is stopped
    };
    bool holdsPage;       // a shown page is held for Delay seconds before the next one
    Closing closing;
    bool splitsLastLine;  // a last line that does not fit is shown cut and carried over
};

// The effects by their number, which is the index in kEffects.
struct EffectEntry {
    const char* name;
    EffectStep step;
    EffectTraits traits;
};

constexpr size_t kEffectCount = 9;
extern const EffectEntry kEffects[kEffectCount];

// The entry of an effect number; numbers outside 0 to 8 have entries of their own without
// a step routine.
const EffectEntry& effectEntry(int32_t effect);

// The step routine of an effect number, or nullptr for a number outside 0 to 8.
EffectStep effectStep(int32_t effect);

const EffectTraits& effectTraits(int32_t effect);

// The counter rules around one step: calls step (none: done at once) with n = stepIndex,
// then advances stepIndex, or sets it to 0 when the effect is done. A step that throws is
// logged as "DoTransition" and counts as done, leaving stepIndex as it was.
bool runEffectStep(EffectStep step, const TransitionFrame& frame, int32_t& stepIndex,
                   int32_t finish);

}  // namespace qel
