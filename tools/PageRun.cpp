#include "tools/PageRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/ForwardingServices.h"
#include "engine/Playback.h"
#include "engine/TextFileCheck.h"
#include "plugin/ParamTable.h"
#include "plugin/PluginInstance.h"
#include "tools/ParamDocs.h"
#include "tools/ParamValues.h"

namespace qeltool {

namespace {

// The build's platform services (measuring, code page, rendering) with a clock that sleeps
// by moving on, and presentation handed to the run instead of a window.
class RunServices final : public qel::ForwardingServices {
public:
    using ForwardingServices::ForwardingServices;

    uint32_t tickCount() override { return now_.load(); }
    uint32_t pacingClock() override { return now_.load(); }
    void sleep(uint32_t milliseconds) override {
        now_.fetch_add(milliseconds);
        std::this_thread::yield();
    }
    void presentFrame(void*, const qel::BitmapInfoHeader&, const qel::Pixel* bits, int32_t,
                      int32_t, int32_t width, int32_t height) override {
        if (onPresent && bits) onPresent(bits, width, height);
    }

    std::function<void(const qel::Pixel*, int32_t, int32_t)> onPresent;

private:
    std::atomic<uint32_t> now_{0};
};

int windowStandIn;  // the run presents to no window, but a start needs one

}  // namespace

RunResult runPages(const RunSettings& s) {
    RunResult result;
    result.width = s.width;
    result.height = s.height;
    RunServices services(qel::defaultServices());
    qel::PluginInstance plugin(services);
    for (const auto& [name, value] : s.params) {
        const qel::ParamRow* row = findParamRow(name);
        if (!row) {
            result.error = "no parameter is named \"" + name + "\": see docs/parameters.md for the 28 names";
            return result;
        }
        if (!qel::setParamValue(plugin.settings(), row->index,
                                readParamValue(name, value).text.c_str())) {
            result.error = "\"" + name + "\" refused the value \"" + value + "\" (too long)";
            return result;
        }
    }
    // The hold does not change a page; without it the run is quick whatever Delay says.
    plugin.settings().setDelay(0);
    qel::Playback& playback = plugin.playback();
    playback.SetGeometry(s.width, s.height);
    playback.frameInterval.store(
        static_cast<uint16_t>(s.frameInterval > 65535 ? 65535 : s.frameInterval));
    playback.parentWindow.store(&windowStandIn);

    std::atomic<bool> done{false};
    // A page counts once, at the first frame that shows it held: a held frame is presented
    // again only now and then, so the count of pages brought in tells one page from the next.
    int32_t countedPage = 0;
    int32_t entering = 0;
    int32_t closing = 0;
    const int32_t closingCap = s.width + s.height + 16;
    services.onPresent = [&](const qel::Pixel* bits, int32_t w, int32_t h) {
        const qel::PageState state = playback.pageState;
        const bool holding = state == qel::PageState::Holding;
        if (state == qel::PageState::Entering) ++entering;
        if (state == qel::PageState::Closing && ++closing >= closingCap) done.store(true);
        const int32_t pageNumber = static_cast<int32_t>(playback.pagesIn);
        if (holding && pageNumber != countedPage && result.pages.size() < s.maxPages) {
            countedPage = pageNumber;
            ShownPage page;
            page.steps = entering + 1;
            page.firstLineExtent = playback.cursor.firstLineExtent;
            if (s.keepFrames) {
                page.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
                for (int32_t r = 0; r < h; ++r)  // the frame is bottom-up
                    std::copy_n(bits + static_cast<size_t>(h - 1 - r) * w, w,
                                page.pixels.begin() + static_cast<ptrdiff_t>(r) * w);
            }
            result.pages.push_back(std::move(page));
            entering = 0;
            if (result.pages.size() >= s.maxPages) done.store(true);
        }
    };

    const int32_t savedCheck = qel::checkLength.load();
    qel::checkLength.store(qel::kCheckOffLength + 1);  // the companion is check's business
    if (!playback.Run()) {
        qel::checkLength.store(savedCheck);
        result.error = "the plug-in did not start (no memory for a display of this size?)";
        return result;
    }
    const auto started = std::chrono::steady_clock::now();
    bool tooLong = false;
    while (!done.load() && playback.runState.load() != qel::RunState::Stopped) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (std::chrono::steady_clock::now() - started > std::chrono::minutes(5)) {
            tooLong = true;
            break;
        }
    }
    const bool cut = result.pages.size() >= s.maxPages;
    playback.Stop();
    qel::checkLength.store(savedCheck);
    result.closingSteps = closing;
    result.reachedEnd = !cut && !tooLong;
    if (tooLong) result.error = "the playback did not end within five minutes";
    return result;
}

}  // namespace qeltool
