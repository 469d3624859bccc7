// qel_cadence: how evenly the plug-in's steps reach a window. It loads QelText.dll by name
// and plays through the exports as a host does. Every new frame the DLL presents is
// timestamped on the performance counter as the DLL hands it to StretchDIBits
// (PresentTimes); besides, the host wakes about every millisecond to pump its messages and
// read back a sample of the window (FrameWatch), which sees the same frames to within the
// time between two reads. One table row per case and interval: the steps presented, the
// page changes they crossed, the mean, 99th percentile and largest gap between two steps,
// the steps later than 1.5 x the interval; then the same as the window showed them.
//   qel_cadence [--smoke] [--only TEXT] [--intervals A,B,...] [--wake MS]
// --smoke: one short case; --only: the cases whose name holds TEXT; --wake: the host's
// longest wait between two read-backs (default 1 ms). With QEL_CADENCE_GAPS set
// in the environment every gap is written to stderr as well, with the time the
// StretchDIBits calls of the frames at its two ends took.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchHost_win32.h"
#include "bench/FrameWatch_win32.h"
#include "bench/GapStats.h"
#include "bench/PresentTimes_win32.h"
#include "host/PluginLibrary.h"
#include "platform/FontRecord.h"
#include "platform/GdiHandles.h"
#include "render/GdiFont_win32.h"

namespace {

using qel::bench::BenchTextFile;
using qel::bench::BenchWindow;
using qel::bench::FrameWatch;
using qel::bench::GapStats;
using qel::bench::PresentTimes;

double nowMs() { return qel::bench::counterMs(); }

enum Effect { kMoveUp = 1, kMoveLeft = 2 };

struct Case {
    const char* name;
    int effect;
    int width, height;
    int fontSize;
};

// A ticker: short items, one line each, so that MoveLeft changes page every few hundred
// steps. A crawl: lines that fill the display's width.
std::string caseText(const Case& c, int lines) {
    std::string text;
    char line[600];
    for (int i = 0; i < lines; ++i) {
        if (c.effect == kMoveLeft) {
            std::snprintf(line, sizeof line, "Item %03d: markets rise +++\r\n", i % 1000);
        } else {
            std::string words;
            const int chars = c.width * 10 / (c.fontSize * 5);  // about two display widths' worth / 2
            while (static_cast<int>(words.size()) < chars && words.size() < 480)
                words += "crawl line text ";
            std::snprintf(line, sizeof line, "%03d %s\r\n", i % 1000, words.c_str());
        }
        text += line;
    }
    return text;
}

// The width of a ticker item in the plug-in's default face: the steps of one MoveLeft page.
int itemWidth(int fontSize) {
    qel::ScopedDC dc(CreateCompatibleDC(nullptr));
    qel::ScopedGdiObject<HFONT> font(
        qel::createTextFont(qel::defaultFontRecord(), fontSize, qel::FontQuality::Default));
    if (!dc || !font) return 0;
    qel::ScopedSelect select(dc.get(), font.get());
    const char* item = "Item 000: markets rise +++";
    SIZE size{};
    GetTextExtentPoint32A(dc.get(), item, static_cast<int>(std::strlen(item)), &size);
    return size.cx;
}

struct Measured {
    GapStats gaps;         // of the frames presented
    GapStats seen;         // of the frames read back from the window
    double pages = 0;      // page changes inside the measured stretch
    double pollMs = 0;     // mean time between two read-backs
    double readMs = 0;     // mean time of one read-back
    bool ended = false;    // the playback ended before the run did
    bool failed = false;
};

Measured measure(PluginLibrary& plugin, const Case& c, int interval, bool smoke, DWORD wakeMs) {
    Measured m;
    const int stepsPerPage = c.effect == kMoveUp ? c.height : itemWidth(c.fontSize);
    const int period = interval > 10 ? interval : 10;
    constexpr double kWarmUpMs = 300;  // the first page's preparation, the first frames
    // Long enough for the first page change and some way past it, or three ticker pages.
    const int wanted = smoke ? 1500 / period
                     : c.effect == kMoveUp ? c.height + 100
                                           : std::max(3 * stepsPerPage + 50, 3000 / period);
    const double capMs = 3.0 * wanted * period + kWarmUpMs + 5000;
    const int pageLines = c.effect == kMoveUp ? c.height / c.fontSize + 1 : 1;
    const int lines = (wanted / std::max(stepsPerPage, 1) + 4) *
                      (c.effect == kMoveUp ? pageLines : c.height / c.fontSize + 1);
    BenchTextFile file("qel_cadence.txt", caseText(c, std::max(lines, 8)));

    BenchWindow window(c.width, c.height);
    FrameWatch watch(window.hwnd, c.width, c.height);
    PresentTimes presented(plugin.module());
    if (!window.hwnd || !watch || !presented) {
        m.failed = true;
        return m;
    }
    for (int i = 0; i < 20; ++i) BenchWindow::pumpOnce(5);
    QelInstance* instance = plugin.create();
    if (!instance) {
        m.failed = true;
        return m;
    }
    // Check length 1001: no companion file.
    plugin.setParams(instance, c.width, c.height, 0, 0, static_cast<uint32_t>(interval), 0, 0, 0,
                     1001);
    plugin.setParent(instance, window.hwnd);
    auto set = [&](int index, const std::string& value) {
        plugin.setParamValue(instance, static_cast<uint32_t>(index), value.c_str());
    };
    set(QEL_PARAM_TEXT_FILE_NAME, file.path);
    set(QEL_PARAM_TRANSITION_IN, std::to_string(c.effect));
    set(QEL_PARAM_DELAY, "0");
    set(QEL_PARAM_TEXT_FONT_SIZE, std::to_string(c.fontSize));
    set(QEL_PARAM_TEXT_COLOR, std::to_string(0x00FFFFFF));
    set(QEL_PARAM_BG_COLOR, std::to_string(0x00502010));
    watch.changed();  // the window as it is before the playback
    std::vector<double> frames;
    long polls = 0;
    double readMs = 0;
    const double start = nowMs();
    if (plugin.run(instance) != 1) m.failed = true;
    double firstFrame = -1;
    // Enough presented after the warm-up: the warm-up's own frames, at most one a period.
    const size_t presentedWanted = static_cast<size_t>(wanted + kWarmUpMs / period + 2);
    while (!m.failed && (static_cast<int>(frames.size()) < wanted ||
                         presented.count() < presentedWanted) &&
           nowMs() - start < capMs) {
        BenchWindow::pumpOnce(wakeMs);
        ++polls;
        const double r0 = nowMs();
        const bool changed = watch.changed();
        readMs += nowMs() - r0;
        if (changed) {
            const double t = nowMs();
            if (firstFrame < 0) firstFrame = t;
            if (t - firstFrame >= kWarmUpMs) frames.push_back(t);
        }
        if (plugin.getState(instance) == QEL_STATE_STOPPED) {
            m.ended = true;
            break;
        }
    }
    m.pollMs = polls > 0 ? (nowMs() - start) / polls : 0;
    m.readMs = polls > 0 ? readMs / polls : 0;
    plugin.stop(instance);
    plugin.destroy(instance);
    m.seen = qel::bench::gapStats(frames, interval);
    // The presented frames after the same warm-up, as many as the window showed.
    std::vector<double> steps;
    const std::vector<double> all = presented.times();
    const std::vector<double> blits = presented.blits();
    size_t first = 0;  // the index in all of steps[0]
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] - all.front() < kWarmUpMs) continue;
        if (steps.empty()) first = i;
        if (steps.size() < static_cast<size_t>(wanted)) steps.push_back(all[i]);
    }
    m.gaps = qel::bench::gapStats(steps, interval);
    // Each gap, then how long the StretchDIBits calls of the frames at its two ends took.
    if (std::getenv("QEL_CADENCE_GAPS"))
        for (size_t i = 1; i < steps.size(); ++i) {
            const size_t k = first + i;
            std::fprintf(stderr, "%.3f %.3f %.3f\n", steps[i] - steps[i - 1],
                         k - 1 < blits.size() ? blits[k - 1] : -1.0, k < blits.size() ? blits[k] : -1.0);
        }
    // Steps from the start of the playback to the end of the run, over the steps a page
    // takes: page changes crossed, less those of the warm-up.
    if (stepsPerPage > 0 && !frames.empty()) {
        const double stepsBefore = (frames.front() - firstFrame) / period;
        const double stepsAtEnd = stepsBefore + static_cast<double>(frames.size());
        m.pages = static_cast<int>(stepsAtEnd / stepsPerPage) -
                  static_cast<int>(stepsBefore / stepsPerPage);
    }
    return m;
}

std::vector<int> parseIntervals(const char* list) {
    std::vector<int> out;
    for (const char* p = list; *p;) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p || v < 0 || v > 65535) return {};
        out.push_back(static_cast<int>(v));
        p = *end == ',' ? end + 1 : end;
        if (*end && *end != ',') return {};
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    DWORD wakeMs = 1;
    const char* only = nullptr;
    std::vector<int> intervals = {10, 16, 17, 20, 33, 40};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else if (std::strcmp(argv[i], "--wake") == 0 && i + 1 < argc) {
            wakeMs = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--intervals") == 0 && i + 1 < argc) {
            intervals = parseIntervals(argv[++i]);
            if (intervals.empty()) {
                std::fprintf(stderr, "qel_cadence: --intervals takes numbers 0..65535 separated by commas\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "qel_cadence: unknown argument %s; use --smoke, --only TEXT, --intervals A,B or --wake MS\n", argv[i]);
            return 2;
        }
    }
    PluginLibrary plugin;
    if (!plugin.error().empty()) {
        std::fprintf(stderr, "qel_cadence: %s; run it next to QelText.dll\n", plugin.error().c_str());
        return 1;
    }
    const Case cases[] = {
        {"MoveLeft 400x400", kMoveLeft, 400, 400, 16},
        {"MoveLeft ticker 1920x16", kMoveLeft, 1920, 16, 14},
        {"MoveUp Delay 0 1920x1080", kMoveUp, 1920, 1080, 24},
        {"MoveUp Delay 0 3840x2160", kMoveUp, 3840, 2160, 48},
    };
    if (smoke) intervals = {16};
    bool any = false, failed = false;
    for (const Case& c : cases) {
        if (only && !std::strstr(c.name, only)) continue;
        if (smoke && any) break;
        any = true;
        for (const int interval : intervals) {
            const Measured m = measure(plugin, c, interval, smoke, wakeMs);
            if (m.failed || m.gaps.frames < 2) {
                std::fprintf(stderr, "qel_cadence: %s at %d ms showed %zu frames; is the screen large enough?\n",
                             c.name, interval, m.gaps.frames);
                failed = true;
                continue;
            }
            std::printf("| %s | %d ms | %zu | %.0f%s | %.2f ms | %.1f ms | %.1f ms | %zu | %.1f / %.1f ms, %zu late (%.1f ms, %.2f) |\n",
                        c.name, interval, m.gaps.frames, m.pages, m.ended ? " (text ended)" : "",
                        m.gaps.mean, m.gaps.p99, m.gaps.max, m.gaps.late, m.seen.p99, m.seen.max,
                        m.seen.late, m.pollMs, m.readMs);
            std::fflush(stdout);
        }
    }
    if (!any) {
        std::fprintf(stderr, "qel_cadence: no case matches %s\n", only);
        return 2;
    }
    return failed ? 1 : 0;
}
