// The playback of one instance: the worker thread and its page state machine. Page by page
// the text is read and laid out (TExtDataProcess), drawn into the page layer (DrswTextData),
// brought onto the text layer by the transition (DoTransition) and presented in the host's
// window. It reads the settings as they stand and never writes them.
//
// Threads: Run, Pause, Stop and SetGeometry belong to the host's thread, which also has the
// layers and the page state while no worker runs. From the start of a worker in Run until
// the worker's end, the worker alone touches them, but for the page it prepares ahead: its
// preparing thread draws into the ahead layer and the render surface from copies of the
// page state, and the worker waits for that thread's end before it touches either, or what
// the thread wrote (PageAhead.cpp). Host and worker share runState and loopFlag; the host
// writes the presentation values at any time.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "engine/Layers.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/StepSchedule.h"
#include "platform/BackgroundJob.h"
#include "platform/RelaxedAtomic.h"
#include "render/PageBuilder.h"
#include "render/PageCursor.h"
#include "render/PageToRender.h"
#include "render/TextCodePage.h"

namespace qel {

// The values are the host's state codes (QEL_GetState).
enum class RunState : uint8_t { Stopped = 0, Paused = 1, Running = 2 };

enum class PageState { Entering, Holding, Requesting, Closing, Finished };

class Playback {
public:
    // services: the platform seam; the product passes defaultServices().
    Playback(const Settings& settings, Layers& layers,
             PlatformServices& services = defaultServices());
    ~Playback();  // ends the worker
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // --- run, pause, stop (host thread)
    uint8_t Run();
    uint8_t Pause();
    uint8_t Stop();
    uint8_t GetState() const { return static_cast<uint8_t>(runState.load()); }
    // The display size from QEL_SetParams. While a worker runs, the layers it draws into
    // keep their size: the new one waits for the end of that playback.
    void SetGeometry(int32_t width, int32_t height);
    int32_t displayWidth() const { return displayWidth_; }
    int32_t displayHeight() const { return displayHeight_; }
    bool hasWorker() const { return worker_.joinable(); }
    std::thread::id workerId() const { return worker_.get_id(); }

    // --- worker thread
    static unsigned Disp(Playback* playback);
    void DoProcess();
    bool NextPage();

    // --- the page: layout, rendering, the layers' start, the transition
    bool TExtDataProcess(int32_t reset);
    bool DrswTextData();
    // The renderer's view of the current page, the title settings read as they stand.
    PageToRender pageToRender();

    // --- the next page, prepared ahead while the current one moves or holds (PageAhead.cpp)
    // Lays out and draws the page that follows the current one into the ahead layer, on
    // copies of the page state; nothing the current page shows or uses changes. Runs on the
    // calling thread.
    void PrepareAhead();
    // The same on the playback's preparing thread, so that the worker's steps go on while
    // the page is drawn; on the calling thread when no such thread can be had.
    void startAhead();
    // Whether the worker should prepare ahead now, the clock being now: while the page
    // holds or enters. Without a preparing thread, while it enters only when the time to
    // the next due step has room for it (as long as the last preparation took), or when it
    // has waited too many ticks for room.
    bool wantsAhead(uint64_t now);
    // At the page change: the page prepared ahead comes in when it is just the page that
    // would be prepared now (the same settings, the same bytes of the file at the read
    // position); true when it did. Whatever it was, it is used up. Waits for a preparation
    // that is still running.
    bool takeAhead();
    void forgetAhead();
    bool aheadReady() const { return ahead_.ready; }
    // Waits for a preparation that is still running and ends the preparing thread.
    void endAhead();
    void PrepareLayers();
    bool DoTransition(int32_t effect, int32_t finish);

    // --- frames
    bool AllocateLayers();  // at the display size; false, holding none, when they cannot be had
    void FreeLayers();
    void ComposeLayers();
    void PresentFrame();
    Layers& layers() { return layers_; }

    // Shared by both threads
    std::atomic<RunState> runState{RunState::Stopped};
    std::atomic<bool> loopFlag{false};

    // Presentation, from QEL_SetParams and QEL_SetParent
    RelaxedAtomic<uint16_t> frameInterval = 1;
    RelaxedAtomic<void*> parentWindow = nullptr;
    int32_t originX = 0;  // where the frame lands in the window's client area
    int32_t originY = 0;

    // The page state from one tick to the next: the layout's line table, font, colours and
    // offsets; the byte offset in the text file where the next page's layout starts; the
    // ANSI code page's lead bytes and line-break characters, made at the layout's reset.
    PageCursor cursor;
    uint32_t readPosition = 0;
    // Set when a page reached the last offset a 32-bit read position can hold: the text
    // ends there, as if the file ended, instead of the position wrapping to its start.
    bool readPositionSpent = false;
    std::shared_ptr<const TextCodePage> codePage;
    PageState pageState = PageState::Entering;
    bool needNewPage = true;
    uint32_t pagesIn = 0;  // pages the layout gave since the start, counted at their change
    int32_t transitionStep = 0;
    // The tick count of the last step, for the hold; when steps fall due, on the
    // microsecond clock; the frame interval the current tick read.
    uint32_t lastStepTime = 0;
    StepSchedule schedule;
    uint32_t tickInterval = 1;
    // Presentation of frames that did not change: the tick count of the last presentation,
    // and whether the layers changed since (a new playback, a transition step).
    uint32_t lastPresentTime = 0;
    bool frameChanged = true;
    bool outputComposed = false;  // the output layer holds the composition of the others

private:
    // What a page's layout and rendering read besides the page state and the file: the
    // settings as they stood when it was prepared.
    struct PageInputs {
        std::string fileName;
        PageSettings layout;
        TitleSettings title;
    };
    struct Ahead {
        bool ready = false;  // prepared for the current page state
        bool found = false;  // the layout found a page, and it was drawn
        PageCursor cursor;
        uint32_t readPosition = 0;
        bool readPositionSpent = false;
        std::string text;  // the bytes the layout read
        PageInputs inputs;
        std::shared_ptr<const TextCodePage> codePage;  // the one inputs.layout points at
    };
    PageInputs pageInputs() const;
    static bool sameInputs(const PageInputs& a, const PageInputs& b);
    // The layout of the page from position on the cursor, with the settings of in (the code
    // page made): the text read into text, the read position moved past what the page
    // took. False when no page was found. May throw.
    bool layOutNext(PageCursor& c, uint32_t& position, bool& spent, std::string& text,
                    const PageInputs& in);
    PageToRender pageToRender(const PageCursor& c, Pixel* layer);
    TitleSettings titleNow() const;

    // Waits for a preparation still running, then copies the page state into ahead_ for
    // the next (the calling thread): false when the copy failed, the page then left to its
    // change. makeAhead makes the page from the copy (the preparing thread, or the calling
    // one).
    bool beginAhead();
    void makeAhead();

    Ahead ahead_;
    uint64_t aheadCost_ = 0;  // microseconds the last preparation ahead took
    int aheadWaits_ = 0;      // ticks of the current page that found no room for it
    // The preparing thread; aheadThreadless_ once it could not be had.
    BackgroundJob aheadJob_;
    bool aheadThreadless_ = false;

    void endWorker();
    void applyPendingGeometry();

    const Settings& settings_;
    Layers& layers_;
    PlatformServices& services_;
    // The playback's worker; joined by Stop and by destruction.
    std::thread worker_;
    int32_t displayWidth_ = 400;
    int32_t displayHeight_ = 400;
    bool geometryPending_ = false;
    int32_t pendingWidth_ = 0;
    int32_t pendingHeight_ = 0;
};

}  // namespace qel
