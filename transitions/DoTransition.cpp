// DoTransition: one step of the effect that the state machine names, from pageLayer onto
// textLayer, with the step counter of the instance.
#include "plugin/Log.h"
#include "plugin/TextPlugin.h"
#include "transitions/Effects.h"

namespace qel {

bool runEffectStep(EffectStep step, const TransitionFrame& frame, int32_t& stepIndex,
                   int32_t finish) {
    bool done = true;
    try {
        if (step) done = step(frame, stepIndex, finish);
    } catch (...) {
        WriteLog("DoTransition\r\n");
        return true;
    }
    // Unsigned: the counter of a very long MoveLeft wraps instead of overflowing.
    stepIndex = done ? 0 : static_cast<int32_t>(static_cast<uint32_t>(stepIndex) + 1u);
    return done;
}

bool TextPlugin::DoTransition(int32_t effect, int32_t finish) {
    TransitionFrame frame;
    frame.text = textLayer;
    frame.page = pageLayer;
    frame.width = displayWidth;
    frame.height = displayHeight;
    // The host may change these at any time; each step takes them as they stand.
    const int32_t title = DispTitleFlag.load() != 0 ? TitleHeight.load() : 0;
    frame.titleRows = title > 0 ? title : 0;
    frame.extent = firstLineExtent;

    EffectStep step = effectStep(effect);
    // Without layers or with an empty display there is nothing to move.
    if (!frame.text || !frame.page || frame.width <= 0 || frame.height <= 0) step = nullptr;
    return runEffectStep(step, frame, transitionStep, finish);
}

}  // namespace qel
