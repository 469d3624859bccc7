// The worker thread of a playback and its page state machine, one tick at a time.
#include <memory>
#include <string>

#include "engine/Playback.h"
#include "engine/TextFileCheck.h"
#include "platform/FailureReport.h"
#include "transitions/Effects.h"

namespace qel {

namespace {
constexpr int32_t kHeldFrameRepeat = 100;  // a frame that did not change is shown again
}  // namespace

unsigned Playback::Disp(Playback* p) {
    try {
        const std::string path = p->settings_.copyTextFileName();
        if (CheckTextFile(path.c_str(), checkLength.load())) {
            PlatformServices& services = p->services_;
            p->schedule.start(services.microseconds());
            const std::unique_ptr<PreciseSleeper> sleeper = services.createSleeper();
            p->lastStepTime = services.tickCount();
            while (p->loopFlag.load()) {
                // A tick that moved the page state on is followed at once, so that the ticks
                // of a page change run between two steps; otherwise the worker sleeps until
                // the next tick or the next due step, whichever comes first (StepSchedule).
                const PageState stateBefore = p->pageState;
                const bool needBefore = p->needNewPage;
                p->DoProcess();
                const bool movedOn = p->pageState != stateBefore || p->needNewPage != needBefore;
                if (!movedOn && p->loopFlag.load() && p->wantsAhead(services.microseconds()))
                    p->startAhead();
                const uint64_t now = services.microseconds();
                const uint64_t wake = p->schedule.wakeAfterTick(p->tickInterval, movedOn, now);
                if (p->schedule.wakesForStep(p->tickInterval, movedOn, now))
                    sleeper->sleepUntilStep(wake);
                else
                    sleeper->sleepUntil(wake);
            }
        }
    } catch (...) {
        reportFailure("Disp\r\n");
    }
    // The preparing thread draws into the layers: it ends before the host may free them.
    p->endAhead();
    p->runState.store(RunState::Stopped);  // last access to p
    return 1;
}

bool Playback::NextPage() {
    if (!takeAhead()) {
        if (!TExtDataProcess(0)) return false;
        DrswTextData();
    }
    ++pagesIn;
    return true;
}

void Playback::DoProcess() {
    const uint32_t now = services_.tickCount();
    schedule.beginTick(services_.microseconds());
    tickInterval = frameInterval.load();
    if (runState.load() == RunState::Paused) return;
    try {
        if (needNewPage) pageState = NextPage() ? PageState::Entering : PageState::Closing;
        const int32_t elapsed = static_cast<int32_t>(now - lastStepTime);
        const bool stepDue = schedule.stepDue(tickInterval);
        const int32_t effect = settings_.transitionIn();
        const EffectTraits& traits = effectTraits(effect);
        bool stepped = false;  // a transition step may have changed the text layer

        switch (pageState) {
            case PageState::Entering:
                if (!stepDue) return;
                lastStepTime = now;
                schedule.stepMade(tickInterval);
                stepped = true;
                if (DoTransition(effect, 0)) pageState = PageState::Holding;
                break;
            case PageState::Holding:
                if (!traits.holdsPage) {
                    pageState = PageState::Requesting;
                    needNewPage = true;
                } else {
                    const int32_t hold =
                        static_cast<int32_t>(static_cast<uint32_t>(settings_.delay()) * 1000u);
                    if (elapsed >= hold || elapsed < 0) pageState = PageState::Requesting;
                }
                break;
            case PageState::Requesting:
                needNewPage = true;
                break;
            case PageState::Closing:
                needNewPage = false;
                if (traits.closing == EffectTraits::Closing::AtOnce) {
                    pageState = PageState::Finished;
                } else if (traits.closing == EffectTraits::Closing::Never) {
                    // stays closing, presenting every tick, until stopped
                } else {
                    if (!stepDue) return;
                    lastStepTime = now;
                    schedule.stepMade(tickInterval);
                    stepped = true;
                    if (DoTransition(effect, 1)) pageState = PageState::Finished;
                }
                break;
            case PageState::Finished:
                loopFlag.store(false);
                return;
        }
        // A frame that did not change since it was last shown is shown again only now and
        // then, so that a host that repainted its window gets the page back soon.
        const int32_t sincePresent = static_cast<int32_t>(now - lastPresentTime);
        const bool unchanged = !stepped && !frameChanged;
        if (unchanged && sincePresent >= 0 && sincePresent < kHeldFrameRepeat) return;
        // The output layer still holds the frame when nothing changed since it was composed.
        if (!unchanged || !outputComposed) ComposeLayers();
        PresentFrame();
        outputComposed = true;
        frameChanged = false;
        lastPresentTime = now;
    } catch (...) {
        reportFailure("DoProcess\r\n");
        loopFlag.store(false);
    }
}

}  // namespace qel
