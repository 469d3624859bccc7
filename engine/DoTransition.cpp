// DoTransition: one step of the effect that the state machine names, from the page layer onto
// the text layer, with the playback's step counter.
#include "engine/Playback.h"
#include "transitions/Effects.h"

namespace qel {

bool Playback::DoTransition(int32_t effect, int32_t finish) {
    TransitionFrame frame;
    frame.text = layers_.text();
    frame.page = layers_.page();
    frame.width = layers_.width();
    frame.height = layers_.height();
    // The host may change these at any time; each step takes them as they stand.
    const int32_t title = settings_.titleBand();
    frame.titleRows = title > 0 ? title : 0;
    frame.extent = cursor.moveLeftSteps;
    frame.ring = &layers_.ring();
    frame.columns = &layers_.columns();

    EffectStep step = effectStep(effect);
    // Without layers there is nothing to move.
    if (!layers_.held()) step = nullptr;
    return runEffectStep(step, frame, transitionStep, finish);
}

}  // namespace qel
