// One plug-in instance: one text item on the host's display. The host holds it through the
// opaque pointer that QEL_Create returns; the exports forward to the members below.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Services.h"
#include "include/qeltext.h"
#include "platform/FontRecord.h"
#include "platform/RelaxedAtomic.h"
#include "render/PageCursor.h"
#include "render/TextCodePage.h"
#include "transitions/PageColumns.h"
#include "transitions/TextRing.h"

namespace qel {

constexpr int kParamCount = QEL_PARAM_COUNT;
constexpr int kPathSize = 260;
constexpr int kTitleSize = 128;
constexpr int kFaceNameSize = 32;

// Module-wide: how many leading bytes of the text file the companion check reads. The last
// QEL_SetParams call on any instance sets it.
extern std::atomic<int32_t> checkLength;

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
    bool AllocateLayers();  // false when a block cannot be had; those obtained stay held
    void FreeLayers();
    // The display size from QEL_SetParams. While a worker runs, the layers it draws into
    // keep their size: the new one waits for the end of that playback.
    void SetGeometry(int32_t width, int32_t height);

    // --- settings held as texts or records, read by the worker as consistent copies
    std::string copyTextFileName() const;
    std::string copyTitleStr() const;
    std::string copyBgFileName() const;
    FontRecord copyTextFont() const;
    FontRecord copyTitleFont() const;

    PlatformServices& services;

    // Geometry and layers
    int32_t displayWidth = 400;
    int32_t displayHeight = 400;
    int32_t originX = 0;
    int32_t originY = 0;
    Pixel* outputLayer = nullptr;
    Pixel* backgroundLayer = nullptr;
    Pixel* textLayer = nullptr;
    Pixel* pageLayer = nullptr;
    // How the shown text lies in textLayer; read it through this (see TextRing).
    TextRing textRing;
    // MoveLeft's copy of the page columns it reads next; forgotten whenever pageLayer changes.
    PageColumns pageColumns;
    // The renderer's drawing surface, kept from page to page; freed with the layers.
    std::unique_ptr<RenderSurface> renderSurface;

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

    int32_t paramTypes[kParamCount] = {};
    std::string paramNames[kParamCount];
    uint32_t lastStepTime = 0;
    // Presentation of frames that did not change: the tick count of the last presentation,
    // and whether the layers changed since (a new playback, a transition step).
    uint32_t lastPresentTime = 0;
    bool frameChanged = true;
    bool outputComposed = false;  // outputLayer holds the composition of the current layers

    // Settings (parameters); the integers may be written by the host while the worker runs
    RelaxedAtomic<int32_t> DisplayTextFlag = 1;
    RelaxedAtomic<int32_t> TransitionIn = 0;
    RelaxedAtomic<int32_t> TurnLineMode = 0;
    RelaxedAtomic<int32_t> TextLineSpace = 0;
    RelaxedAtomic<int32_t> TextFontSize = 16;
    RelaxedAtomic<int32_t> TitleFontSize = 32;
    RelaxedAtomic<int32_t> Delay = 3;
    RelaxedAtomic<int32_t> DispTitleFlag = 0;
    RelaxedAtomic<int32_t> TitleAutoCenter = 1;
    RelaxedAtomic<int32_t> TitleHeight = 32;
    RelaxedAtomic<int32_t> BgMode = 0;

    // Texts and font records: written under settingsLock, read through the copy functions
    char TextFileName[kPathSize] = {};
    char TitleStr[kTitleSize] = {};
    char BgFileName[kPathSize] = {};
    RelaxedAtomic<int32_t> TextColor = 0x0000FFFF;
    RelaxedAtomic<int32_t> TextBgColor = 0;
    RelaxedAtomic<int32_t> TitleColor = 0x0000FFFF;
    RelaxedAtomic<int32_t> TitleBgColor = 0;
    RelaxedAtomic<int32_t> BgColor = 0;
    FontRecord textFont = defaultFontRecord();
    FontRecord titleFont = defaultFontRecord();

    BitmapInfoHeader bitmapHeader;

    // Guards TextFileName, TitleStr, BgFileName, textFont and titleFont.
    mutable std::mutex settingsLock;

    // The playback's worker; joined by Stop and by destruction.
    std::thread worker;

    // Text returned by QEL_GetParamValue; valid until the next call.
    char valueText[kPathSize + 4] = {};

private:
    void endWorker();
    void applyPendingGeometry();

    bool geometryPending = false;
    int32_t pendingWidth = 0;
    int32_t pendingHeight = 0;
};

}  // namespace qel
