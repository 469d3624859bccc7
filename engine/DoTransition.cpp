// DoTransition: one step of the effect that the state machine names, from the page layer onto
// the text layer, with the playback's step counter.
#include "engine/TextPlugin.h"
#include "transitions/Effects.h"

namespace qel {

bool TextPlugin::DoTransition(int32_t effect, int32_t finish) {
    TransitionFrame frame;
    frame.text = layers.text();
    frame.page = layers.page();
    frame.width = layers.width();
    frame.height = layers.height();
    // The host may change these at any time; each step takes them as they stand.
    const int32_t title = settings.titleBand();
    frame.titleRows = title > 0 ? title : 0;
    frame.extent = cursor.firstLineExtent;
    frame.ring = &layers.ring();
    frame.columns = &layers.columns();

    EffectStep step = effectStep(effect);
    // Without layers there is nothing to move.
    if (!layers.held()) step = nullptr;
    return runEffectStep(step, frame, transitionStep, finish);
}

}  // namespace qel
