// The worker thread of a playback and its page state machine, one tick at a time.
#include <string>

#include "engine/TextFileCheck.h"
#include "engine/TextPlugin.h"
#include "platform/FailureReport.h"
#include "transitions/Effects.h"

namespace qel {

unsigned TextPlugin::Disp(TextPlugin* p) {
    try {
        const std::string path = p->copyTextFileName();
        if (CheckTextFile(path.c_str(), checkLength.load())) {
            p->lastStepTime = p->services.tickCount();
            while (p->loopFlag.load()) {
                p->DoProcess();
                p->services.sleep(10);
            }
        }
    } catch (...) {
        reportFailure("Disp\r\n");
    }
    p->runState.store(static_cast<int32_t>(RunState::Stopped));  // last access to p
    return 1;
}

bool TextPlugin::NextPage() {
    if (!TExtDataProcess(0)) return false;
    DrswTextData();
    return true;
}

void TextPlugin::DoProcess() {
    const uint32_t now = services.tickCount();
    if (runState.load() == static_cast<int32_t>(RunState::Paused)) return;
    try {
        if (needNewPage) {
            pageState = static_cast<int32_t>(NextPage() ? PageState::Entering : PageState::Closing);
        }
        const int32_t elapsed = static_cast<int32_t>(now - lastStepTime);
        const int32_t interval = frameInterval.load();
        const bool stepDue = !(elapsed >= 0 && elapsed < interval);
        const int32_t effect = TransitionIn.load();
        const EffectTraits& traits = effectTraits(effect);

        switch (static_cast<PageState>(pageState)) {
            case PageState::Entering:
                if (!stepDue) return;
                lastStepTime = now;
                if (DoTransition(effect, 0)) pageState = static_cast<int32_t>(PageState::Holding);
                break;
            case PageState::Holding:
                if (!traits.holdsPage) {
                    pageState = static_cast<int32_t>(PageState::Requesting);
                    needNewPage = 1;
                } else {
                    const int32_t hold = static_cast<int32_t>(
                        static_cast<uint32_t>(Delay.load()) * 1000u);
                    if (elapsed >= hold || elapsed < 0)
                        pageState = static_cast<int32_t>(PageState::Requesting);
                }
                break;
            case PageState::Requesting:
                needNewPage = 1;
                break;
            case PageState::Closing:
                needNewPage = 0;
                if (traits.closing == EffectTraits::Closing::AtOnce) {
                    pageState = static_cast<int32_t>(PageState::Finished);
                } else if (traits.closing == EffectTraits::Closing::Never) {
                    // stays closing, presenting every tick, until stopped
                } else {
                    if (!stepDue) return;
                    lastStepTime = now;
                    if (DoTransition(effect, 1))
                        pageState = static_cast<int32_t>(PageState::Finished);
                }
                break;
            case PageState::Finished:
            default:
                loopFlag.store(0);
                return;
        }
        ComposeLayers();
        PresentFrame();
    } catch (...) {
        reportFailure("DoProcess\r\n");
        loopFlag.store(0);
    }
}

}  // namespace qel
