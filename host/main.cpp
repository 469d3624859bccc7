// qelhost: a small display host that loads QelText.dll by name, gives one instance a window
// and its settings from the command line, and plays it. With --record it writes what the
// window showed as BMP frames.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/ClientCapture.h"
#include "host/FrameRecorder.h"
#include "host/PluginLibrary.h"
#include "plugin/ParamTable.h"
#include "tools/CodePage.h"
#include "tools/HostOptions.h"
#include "tools/ParamValues.h"
#include "tools/PathNames.h"
#include "tools/TextFindings.h"

namespace {

// Menu item identifiers, which the key handler also passes to command() directly. They start at 1
// because the menu separators use 0.
enum Command { kRun = 1, kPause, kStop, kOptions, kQuit };

// The pointers are borrowed: main owns the PluginLibrary, and its Cleanup destroys the instance
// and the window. Setting quit only asks the loop in main to end.
struct Host {
    PluginLibrary* plugin = nullptr;
    QelInstance* instance = nullptr;
    HWND window = nullptr;
    bool quit = false;
};

// windowProc gets no host argument and finds the host here. It is null until main has an instance
// and again after Cleanup, so windowProc tests it before use.
Host* g_host = nullptr;

const char* stateName(uint8_t s) {
    return s == QEL_STATE_RUNNING ? "running" : s == QEL_STATE_PAUSED ? "paused" : "stopped";
}

// The title shows the state as the plug-in reports it now.
void updateTitle(Host& h, uint8_t state) {
    char title[128];
    std::snprintf(title, sizeof title, "qelhost - %s (R run, P pause, S stop, O options)",
                  stateName(state));
    SetWindowTextA(h.window, title);
}

void updateTitle(Host& h) { updateTitle(h, h.plugin->getState(h.instance)); }

// True when the client area shows anything but the black of an empty window.
bool windowShowsSomething(HWND window) {
    // At 32 bits a pixel takes four bytes: three of colour and a fourth that the test skips
    // because it is not visible. A failed capture counts as nothing shown.
    ClientPixels shown;
    if (!captureClient(window, 32, shown)) return false;
    for (size_t i = 0; i + 3 < shown.rows.size(); i += 4)
        if (shown.rows[i] || shown.rows[i + 1] || shown.rows[i + 2]) return true;
    return false;
}

// What the companion check and the text would give, printed before the playback: false
// when nothing will play.
bool reportFindings(Host& h, const qeltool::HostOptions& o) {
    // Copied at once, because the plug-in returns its one value buffer and the next getParamValue
    // overwrites it. Reading the setting back also picks up what the options dialog changed.
    const std::string text = h.plugin->getParamValue(h.instance, QEL_PARAM_TEXT_FILE_NAME);
    std::vector<qeltool::Finding> findings;
    if (text.empty()) {
        findings.push_back({qeltool::Finding::Kind::Blocks,
                            "no text file is set: give one with --text FILE"});
    } else {
        std::string error;
        std::unique_ptr<qeltool::CodePage> codePage =
            qeltool::openCodePage(qeltool::systemCodePage(), error);
        qeltool::TextCheckOptions options;
        options.checkLength = o.checkLength;
        // A bare pointer: codePage keeps ownership and has to live until checkTextFile returns.
        options.codePage = codePage.get();
        findings = qeltool::checkTextFile(text, options);
    }
    // Mode 1 is the picture background. In colour mode the picture is not used, so a file name
    // left in the setting is not checked.
    if (qel::parseDecimal(h.plugin->getParamValue(h.instance, QEL_PARAM_BG_MODE)) == 1) {
        const std::string picture = h.plugin->getParamValue(h.instance, QEL_PARAM_BG_FILE_NAME);
        for (qeltool::Finding& f : qeltool::checkPicture(picture, o.width, o.height)) findings.push_back(f);
    }
    for (const qeltool::Finding& f : findings) {
        const char* kind = f.kind == qeltool::Finding::Kind::Blocks  ? "error"
                           : f.kind == qeltool::Finding::Kind::Warns ? "warning"
                                                                     : "note";
        std::fprintf(stderr, "qelhost: %s: %s\n", kind, f.text.c_str());
    }
    const bool plays = qeltool::willPlay(findings);
    if (!plays) std::fprintf(stderr, "qelhost: nothing will play: mend the errors above\n");
    return plays;
}

// Menu and keys both come through here, so they act alike and the title is refreshed after either.
// An unknown id leaves the playback as it is.
void command(Host& h, int id) {
    switch (id) {
        case kRun: h.plugin->run(h.instance); break;
        case kPause: h.plugin->pause(h.instance); break;
        case kStop:
            h.plugin->stop(h.instance);
            // The last frame would stay on the window after a stop. Erasing with the class's black
            // brush clears it, and this has to follow stop(), when the worker can no longer draw
            // over it.
            InvalidateRect(h.window, nullptr, TRUE);
            break;
        // The dialog is modal: while it is open the loop in main stands still, so no frame is
        // recorded and the time limit is not checked.
        case kOptions: h.plugin->optionsDialog(h.instance); break;
        case kQuit: h.quit = true; break;
    }
    updateTitle(h);
}

LRESULT CALLBACK windowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    Host* h = g_host;
    switch (msg) {
        case WM_COMMAND:
            if (h) command(*h, LOWORD(wp));
            return 0;
        case WM_KEYDOWN:
            if (!h) break;
            // Virtual-key codes of letters equal their capitals, so this matches with or without
            // Shift. The key names in the menu texts are only labels; the keys work through these
            // tests.
            if (wp == 'R') command(*h, kRun);
            if (wp == 'P') command(*h, kPause);
            if (wp == 'S') command(*h, kStop);
            if (wp == 'O') command(*h, kOptions);
            if (wp == VK_ESCAPE) command(*h, kQuit);
            return 0;
        case WM_CLOSE:
            // The message is not passed on, because DefWindowProcA would destroy the window while
            // the worker may still draw into it. Cleanup destroys it once the instance is gone.
            if (h) h->quit = true;
            return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

HMENU makeMenu() {
    HMENU bar = CreateMenu();
    HMENU play = CreatePopupMenu();
    AppendMenuA(play, MF_STRING, kRun, "&Run\tR");
    AppendMenuA(play, MF_STRING, kPause, "&Pause\tP");
    AppendMenuA(play, MF_STRING, kStop, "&Stop\tS");
    AppendMenuA(play, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(play, MF_STRING, kOptions, "&Options...\tO");
    AppendMenuA(play, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(play, MF_STRING, kQuit, "&Quit\tEsc");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(play), "&Playback");
    return bar;
}

HWND makeWindow(unsigned width, unsigned height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "QelHostWindow";
    RegisterClassA(&wc);
    // The menu belongs to the window once it is created with it, and DestroyWindow frees both.
    HMENU menu = makeMenu();
    // Width and height are meant for the client area. For 640 x 480 the rectangle starts as 0, 0,
    // 640, 480 and grows by the borders, caption and menu bar; left and top turn negative, hence
    // the subtractions below. The style has no sizing border, so the user cannot drag the window
    // to another size.
    RECT r{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&r, style, TRUE);
    return CreateWindowA("QelHostWindow", "qelhost", style, 0, 0, r.right - r.left,
                         r.bottom - r.top, nullptr, menu, wc.hInstance, nullptr);
}

// Stops at the first parameter that fails. Those stored before it stay stored, which does no harm
// because main then exits.
bool applyParams(Host& h, const qeltool::HostOptions& o) {
    const int count = h.plugin->getNumberOfParams();
    for (const auto& [name, value] : o.params) {
        int index = -1;
        // Names must match exactly, including case; without a match index stays -1.
        for (int i = 0; i < count; ++i)
            if (name == h.plugin->getParamName(h.instance, static_cast<uint32_t>(i))) index = i;
        if (index < 0) {
            std::fprintf(stderr, "qelhost: %s\n", qeltool::unknownParamLine(name).c_str());
            return false;
        }
        const qeltool::ParamValue read = qeltool::readParamValue(name, value);
        if (read.refused) {
            std::fprintf(stderr, "qelhost: %s\n", read.warning.c_str());
            return false;
        }
        if (!read.warning.empty())
            std::fprintf(stderr, "qelhost: warning: %s\n", read.warning.c_str());
        // The plug-in gets the text that readParamValue produced, while the message below quotes
        // the value as it was given.
        if (!h.plugin->setParamValue(h.instance, static_cast<uint32_t>(index), read.text.c_str())) {
            std::fprintf(stderr, "qelhost: \"%s\" refused the value \"%s\"\n", name.c_str(),
                         value.c_str());
            return false;
        }
    }
    return true;
}

void listParams(Host& h) {
    const int count = h.plugin->getNumberOfParams();
    for (int i = 0; i < count; ++i) {
        std::string name = h.plugin->getParamName(h.instance, static_cast<uint32_t>(i));
        // The value is printed straight from the plug-in's buffer, which holds until the next
        // getParamValue.
        std::printf("%2d  %-22s %s\n", i, name.c_str(),
                    h.plugin->getParamValue(h.instance, static_cast<uint32_t>(i)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qeltool::notePathArguments(argc, argv);
    qeltool::HostOptions options;
    // A result of 0 or more is the exit code to leave with; a negative one means carry on.
    if (const int code = qeltool::parseHostCommandLine({argv + 1, argv + argc}, options); code >= 0)
        return code;

    // Declared before cleanup and therefore destroyed after it: the instance must be destroyed
    // while the library object still exists.
    PluginLibrary plugin;
    if (!plugin.error().empty()) {
        std::fprintf(stderr, "qelhost: %s\n", plugin.error().c_str());
        return 1;
    }
    Host host;
    host.plugin = &plugin;
    host.instance = plugin.create();
    if (!host.instance) {
        std::fprintf(stderr, "qelhost: the plug-in could not create an instance\n");
        return 1;
    }
    g_host = &host;
    // Runs on every return from here on. The instance goes first, since destroying it waits for
    // the worker that draws into the window. The window is still null when main leaves before
    // makeWindow.
    struct Cleanup {
        Host& h;
        ~Cleanup() {
            h.plugin->destroy(h.instance);
            if (h.window) DestroyWindow(h.window);
            g_host = nullptr;
        }
    } cleanup{host};

    // The high byte is the major number and the low byte the minor: 264 is 0x0108 and prints as
    // 1.08.
    std::printf("%s version %u.%02u\n", plugin.getName(), plugin.getVersion() >> 8,
                plugin.getVersion() & 0xFF);
    if (!applyParams(host, options)) return 2;
    // Listed after applyParams, so the values include those from the command line.
    if (options.listParams) {
        listParams(host);
        return 0;
    }

    host.window = makeWindow(options.width, options.height);
    if (!host.window) {
        std::fprintf(stderr, "qelhost: no window (error %lu)\n", GetLastError());
        return 1;
    }
    ShowWindow(host.window, SW_SHOW);
    UpdateWindow(host.window);
    // Size, check length and parent window have to be set before run: the first two are taken over
    // at the start, and run refuses without a parent.
    plugin.setParams(host.instance, options.width, options.height, 0, 0, options.frameInterval,
                     0, 0, 0, options.checkLength);
    plugin.setParent(host.instance, host.window);
    if (options.openOptions) plugin.optionsDialog(host.instance);
    // Comes after the dialog so that it judges the settings as the user left them. It only
    // reports; run is tried whatever it finds.
    const bool willPlay = reportFindings(host, options);
    bool started = false;
    if (options.autoRun) {
        started = plugin.run(host.instance) != 0;
        if (!started) std::fprintf(stderr, "qelhost: the plug-in refused to run\n");
    }
    updateTitle(host);

    std::unique_ptr<FrameRecorder> recorder;
    if (!options.recordDir.empty())
        recorder = std::make_unique<FrameRecorder>(options.recordDir, options.maxFrames);

    const DWORD start = GetTickCount();
    // Set back by one interval so that the first pass captures at once. The unsigned arithmetic
    // may wrap: with start 10 and an interval of 40 this is 4294967266, and 10 minus that is 40
    // again.
    DWORD lastCapture = start - options.captureEvery;
    uint8_t lastState = plugin.getState(host.instance);
    // A started playback counts as played even when it ended before the first look at the
    // state: a failed companion check ends it at once.
    bool played = started || lastState != QEL_STATE_STOPPED;
    bool shown = false;
    DWORD lastLook = start;
    // Wake every 10 ms: frames drawn from the plug-in's thread reach the screen when this
    // thread runs.
    while (!host.quit) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        // Empties the whole queue, because the wait above wakes only for new input, not for
        // messages already seen and left there.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) host.quit = true;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const DWORD now = GetTickCount();
        // One reading serves the whole pass, so the title, played and the end of a recording
        // agree.
        const uint8_t state = plugin.getState(host.instance);
        if (state != lastState) {
            lastState = state;
            if (state != QEL_STATE_STOPPED) played = true;
            updateTitle(host, state);
        }
        // Each look costs a capture, so it happens at most every 50 ms and stops after the first
        // success.
        if (!shown && now - lastLook >= 50) {
            shown = windowShowsSomething(host.window);
            lastLook = now;
        }
        if (recorder && now - lastCapture >= options.captureEvery) {
            recorder->capture(host.window);
            // Counted from this capture: frames lie at least captureEvery ms apart, and a late
            // pass is not made up for.
            lastCapture = now;
            if (recorder->full()) host.quit = true;
        }
        // 0 seconds means no limit; 5 ends the loop after 5000 ms.
        if (options.seconds > 0 && now - start >= options.seconds * 1000) host.quit = true;
        // A recording ends with the playback.
        if (recorder && played && state == QEL_STATE_STOPPED) {
            // The final frame stays on the window after the playback ends, so it is caught here
            // even between two intervals. Testing played keeps a recording waiting until the user
            // starts a playback that did not start by itself.
            recorder->capture(host.window);
            host.quit = true;
        }
    }
    if (recorder) std::printf("recorded %u frames into %s\n", recorder->frames(),
                              options.recordDir.c_str());
    // A last look for playbacks too short for the 50 ms check, taken while the window still
    // exists.
    if (!shown) shown = windowShowsSomething(host.window);
    if (!shown) {
        std::fprintf(stderr, "qelhost: nothing was shown%s\n",
                     willPlay ? ": the pages were empty or black on black; see qeltool preview"
                              : ": see the errors above");
        return 1;
    }
    return 0;
}
