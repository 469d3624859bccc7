// DoTransition: one step of the effect that the state machine names, from pageLayer onto
// textLayer, with the step counter of the instance.
#include "engine/TextPlugin.h"
#include "transitions/Effects.h"

namespace qel {

bool TextPlugin::DoTransition(int32_t effect, int32_t finish) {
    TransitionFrame frame;
    frame.text = textLayer;
    frame.page = pageLayer;
    frame.width = displayWidth;
    frame.height = displayHeight;
    // The host may change these at any time; each step takes them as they stand.
    const int32_t title = DispTitleFlag.load() != 0 ? TitleHeight.load() : 0;
    frame.titleRows = title > 0 ? title : 0;
    frame.extent = cursor.moveLeftSteps;
    frame.ring = &textRing;
    frame.columns = &pageColumns;

    EffectStep step = effectStep(effect);
    // Without layers or with an empty display there is nothing to move.
    if (!frame.text || !frame.page || frame.width <= 0 || frame.height <= 0) step = nullptr;
    return runEffectStep(step, frame, transitionStep, finish);
}

}  // namespace qel
