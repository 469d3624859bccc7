// The host side of a playback: start, pause, resume and stop.
#include <system_error>

#include "engine/TextPlugin.h"
#include "platform/FailureReport.h"

namespace qel {

namespace {
constexpr int kStopPolls = 2001;  // 1 ms each: about two seconds
}

uint8_t TextPlugin::Run() {
    if (parentWindow.load() == nullptr) return 0;

    int32_t paused = static_cast<int32_t>(RunState::Paused);
    if (runState.compare_exchange_strong(paused, static_cast<int32_t>(RunState::Running)) ||
        paused == static_cast<int32_t>(RunState::Running))
        return 1;

    bool workerStarted = false;
    try {
        // A playback that ended by itself leaves a finished worker to be collected.
        if (worker.joinable()) worker.join();
        applyPendingGeometry();
        if (!AllocateLayers()) return 0;
        runState.store(static_cast<int32_t>(RunState::Running));
        pageState = static_cast<int32_t>(PageState::Entering);
        needNewPage = 1;
        transitionStep = 0;
        PrepareLayers();
        TExtDataProcess(1);
        loopFlag.store(1);
        try {
            worker = std::thread(&TextPlugin::Disp, this);
            workerStarted = true;
        } catch (const std::system_error&) {
            loopFlag.store(0);
            runState.store(static_cast<int32_t>(RunState::Stopped));
            return 0;
        }
        return 1;
    } catch (...) {
        reportFailure("run\r\n");
        // Without a worker nothing would ever bring the state back to stopped.
        if (!workerStarted) {
            loopFlag.store(0);
            runState.store(static_cast<int32_t>(RunState::Stopped));
        }
        return 1;
    }
}

uint8_t TextPlugin::Pause() {
    // Only a playback with a worker can pause; a stopped instance stays stopped.
    int32_t running = static_cast<int32_t>(RunState::Running);
    runState.compare_exchange_strong(running, static_cast<int32_t>(RunState::Paused));
    return 1;
}

void TextPlugin::endWorker() {
    loopFlag.store(0);
    if (runState.load() != 0) {
        for (int i = 0; i < kStopPolls && runState.load() != 0; ++i) services.sleep(1);
    }
    // The worker may still be inside a long tick after the wait; nothing is freed before
    // it has really ended.
    if (worker.joinable()) worker.join();
}

uint8_t TextPlugin::Stop() {
    endWorker();
    applyPendingGeometry();
    FreeLayers();
    return 1;
}

}  // namespace qel
