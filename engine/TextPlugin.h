// One plug-in instance: one text item on the host's display. The host holds it through the
// opaque pointer that QEL_Create returns; the exports forward to the members below.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/Layers.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "include/qeltext.h"
#include "platform/RelaxedAtomic.h"
#include "render/PageCursor.h"
#include "render/TextCodePage.h"

namespace qel {

enum class RunState : int32_t { Stopped = 0, Paused = 1, Running = 2 };

enum class PageState : int32_t {
    Entering = 0,
    Holding = 1,
    Requesting = 2,
    Closing = 3,
    Finished = 4,
};

class TextPlugin {
public:
    // services: the platform seam; the product passes defaultServices().
    explicit TextPlugin(PlatformServices& services = defaultServices());
    virtual ~TextPlugin();

    TextPlugin(const TextPlugin&) = delete;
    TextPlugin& operator=(const TextPlugin&) = delete;

    // --- run, pause, stop (host thread)
    uint8_t Run();
    uint8_t Pause();
    uint8_t Stop();

    // --- worker thread
    static unsigned Disp(TextPlugin* instance);
    void DoProcess();
    bool NextPage();

    // --- layout and rendering
    bool TExtDataProcess(int32_t reset);
    bool DrswTextData();
    // The renderer's view of the current page, the title settings read as they stand.
    PageToRender pageToRender();
    void PrepareLayers();

    // --- transitions
    bool DoTransition(int32_t effect, int32_t finish);

    // --- layers
    void ComposeLayers();
    void PresentFrame();
    bool AllocateLayers();  // at the display size; false, holding none, when they cannot be had
    void FreeLayers();
    // The display size from QEL_SetParams. While a worker runs, the layers it draws into
    // keep their size: the new one waits for the end of that playback.
    void SetGeometry(int32_t width, int32_t height);

    PlatformServices& services;

    // Geometry and layers
    int32_t displayWidth = 400;
    int32_t displayHeight = 400;
    int32_t originX = 0;
    int32_t originY = 0;
    // The pixel layers at the display size, held from a start until the next stop or start.
    Layers layers;

    // Current page: the layout's line table, font, colours and offsets
    PageCursor cursor;
    int32_t transitionStep = 0;
    int32_t pageState = static_cast<int32_t>(PageState::Entering);
    int32_t needNewPage = 1;

    // Byte offset in the text file where the next page's layout starts
    uint32_t readPosition = 0;
    // The ANSI code page's lead bytes and line-break characters, made at the layout's reset
    std::shared_ptr<const TextCodePage> codePage;

    RelaxedAtomic<uint16_t> frameInterval = 1;
    std::atomic<int32_t> runState{0};
    std::atomic<int32_t> loopFlag{0};
    RelaxedAtomic<void*> parentWindow = nullptr;

    uint32_t lastStepTime = 0;
    // Presentation of frames that did not change: the tick count of the last presentation,
    // and whether the layers changed since (a new playback, a transition step).
    uint32_t lastPresentTime = 0;
    bool frameChanged = true;
    bool outputComposed = false;  // the output layer holds the composition of the others

    // The parameters; the playback reads them as they stand or as copies.
    Settings settings;

    // The playback's worker; joined by Stop and by destruction.
    std::thread worker;

private:
    void endWorker();
    void applyPendingGeometry();

    bool geometryPending = false;
    int32_t pendingWidth = 0;
    int32_t pendingHeight = 0;
};

}  // namespace qel
