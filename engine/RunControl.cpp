// The host side of a playback: start, pause, resume and stop, and the display size.
#include <system_error>

#include "engine/Playback.h"
#include "platform/FailureReport.h"

namespace qel {

namespace {
constexpr int kStopPolls = 2001;  // 1 ms each: about two seconds
}

uint8_t Playback::Run() {
    if (parentWindow.load() == nullptr) return 0;

    RunState paused = RunState::Paused;
    if (runState.compare_exchange_strong(paused, RunState::Running) || paused == RunState::Running)
        return 1;

    bool workerStarted = false;
    try {
        // A playback that ended by itself leaves a finished worker to be collected.
        if (worker_.joinable()) worker_.join();
        applyPendingGeometry();
        if (!AllocateLayers()) return 0;
        runState.store(RunState::Running);
        pageState = PageState::Entering;
        needNewPage = true;
        transitionStep = 0;
        pagesIn = 0;
        PrepareLayers();
        TExtDataProcess(1);
        loopFlag.store(true);
        try {
            worker_ = std::thread(&Playback::Disp, this);
            workerStarted = true;
        } catch (const std::system_error&) {
            loopFlag.store(false);
            runState.store(RunState::Stopped);
            return 0;
        }
        return 1;
    } catch (...) {
        reportFailure("run\r\n");
        // Without a worker nothing would ever bring the state back to stopped.
        if (!workerStarted) {
            loopFlag.store(false);
            runState.store(RunState::Stopped);
        }
        return 1;
    }
}

uint8_t Playback::Pause() {
    // Only a playback with a worker can pause; a stopped instance stays stopped.
    RunState running = RunState::Running;
    runState.compare_exchange_strong(running, RunState::Paused);
    return 1;
}

void Playback::endWorker() {
    loopFlag.store(false);
    if (runState.load() != RunState::Stopped) {
        for (int i = 0; i < kStopPolls && runState.load() != RunState::Stopped; ++i)
            services_.sleep(1);
    }
    // The worker may still be inside a long tick after the wait; nothing is freed before
    // it has really ended.
    if (worker_.joinable()) worker_.join();
}

void Playback::SetGeometry(int32_t width, int32_t height) {
    pendingWidth_ = width;
    pendingHeight_ = height;
    geometryPending_ = true;
    // Stopped is the worker's last access: from then on nothing reads the size but the
    // host's own thread.
    if (runState.load() == RunState::Stopped) applyPendingGeometry();
}

void Playback::applyPendingGeometry() {
    if (!geometryPending_) return;
    displayWidth_ = pendingWidth_;
    displayHeight_ = pendingHeight_;
    geometryPending_ = false;
}

uint8_t Playback::Stop() {
    endWorker();
    applyPendingGeometry();
    FreeLayers();
    return 1;
}

}  // namespace qel
