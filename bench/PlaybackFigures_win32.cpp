// Real playbacks in a real window: the CPU that a held page costs the process and the X
// server, and the tick rate of a full-HD MoveUp at a 10 ms frame interval. The window's
// thread wakes every 10 ms, as a host under Wine must for frames to reach the screen.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchHost_win32.h"
#include "bench/Figures.h"
#include "engine/Playback.h"
#include "plugin/ParamTable.h"

namespace qel::bench {

namespace {

// The platform of the product, with its presentations and sleeps counted.
class CountingServices : public PlatformServices {
public:
    uint32_t tickCount() override { return real.tickCount(); }
    uint32_t pacingClock() override { return real.pacingClock(); }
    void sleep(uint32_t ms) override {
        sleeps.fetch_add(1);
        real.sleep(ms);
    }
    uint64_t microseconds() override { return real.microseconds(); }
    // The product's precise waits, counted with the sleeps: each ends one tick or step.
    std::unique_ptr<PreciseSleeper> createSleeper() override {
        class Counting final : public PreciseSleeper {
        public:
            Counting(std::unique_ptr<PreciseSleeper> inner, std::atomic<int>& count)
                : inner_(std::move(inner)), count_(count) {}
            void sleepUntil(uint64_t due) override {
                count_.fetch_add(1);
                inner_->sleepUntil(due);
            }

        private:
            std::unique_ptr<PreciseSleeper> inner_;
            std::atomic<int>& count_;
        };
        return std::make_unique<Counting>(real.createSleeper(), sleeps);
    }
    std::unique_ptr<TextMeasurer> createMeasurer() override { return real.createMeasurer(); }
    bool isLeadByte(uint8_t b) override { return real.isLeadByte(b); }
    void renderPage(const PageToRender& page) override { real.renderPage(page); }
    void presentFrame(void* window, const BitmapInfoHeader& header, const Pixel* bits, int32_t x,
                      int32_t y, int32_t w, int32_t h) override {
        presents.fetch_add(1);
        const double ms = millisecondsOf([&] { real.presentFrame(window, header, bits, x, y, w, h); });
        blitMicroseconds.fetch_add(static_cast<long>(ms * 1000));
    }
    PlatformServices& real = defaultServices();
    std::atomic<int> presents{0}, sleeps{0};
    std::atomic<long> blitMicroseconds{0};
};

double processCpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

// User and system time of a Linux process from its stat file, in milliseconds; -1 when
// it cannot be read.
double linuxCpuMs(long pid) {
    if (pid <= 0) return -1;
    std::ifstream in("Z:\\proc\\" + std::to_string(pid) + "\\stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    double utime = -1, stime = -1;
    for (int i = 3; fields >> f; ++i) {
        if (i == 14) utime = std::stod(f);
        if (i == 15) {
            stime = std::stod(f);
            break;
        }
    }
    return utime < 0 || stime < 0 ? -1 : (utime + stime) * 10.0;  // 100 ticks a second
}

// A playback on its own parts, as an instance holds them.
struct Instance {
    explicit Instance(PlatformServices& services = defaultServices())
        : playback(settings, layers, services) {}
    Settings settings;
    Layers layers;
    Playback playback;
};

void setUp(Instance& p, const BenchWindow& window, const std::string& path, int32_t w, int32_t h) {
    p.playback.SetGeometry(w, h);
    p.playback.parentWindow = window.hwnd;
    setParamValue(p.settings, 1, path.c_str());
}

}  // namespace

void playbackFigures(const Options& o) {
    checkLength = 1001;  // no companion files for these texts
    const double settle = o.smoke ? 200 : 1000, span = o.smoke ? 500 : 10000;
    // The CPU of process and X server over the span while the window is pumped, in percent
    // of a core; -1 for the X server when it cannot be read.
    struct Cpu { double process, x; };
    auto cpuWhilePumping = [&](const BenchWindow& window) {
        const double cpu0 = processCpuMs(), x0 = linuxCpuMs(o.xvfbPid);
        const double t0 = GetTickCount();
        window.pump(span);
        const double wall = GetTickCount() - t0;
        const double cpu = processCpuMs() - cpu0, x1 = linuxCpuMs(o.xvfbPid);
        return Cpu{100 * cpu / wall, x0 >= 0 && x1 >= 0 ? 100 * (x1 - x0) / wall : -1};
    };
    {
        BenchWindow window(400, 400);
        window.pump(settle);
        const Cpu idle = cpuWhilePumping(window);  // the host's own pumping, no instance
        BenchTextFile file("qel_figures_playback.txt", "A held page of a few words.\r\nAnd a second line.\r\n");
        Instance p;
        setUp(p, window, file.path, 400, 400);
        p.settings.setTransitionIn(0);
        p.settings.setDelay(1000);
        p.playback.Run();
        window.pump(settle);
        const Cpu held = cpuWhilePumping(window);
        p.playback.Stop();
        std::string measured =
            format("%.2f %% of a core", held.process + std::max(held.x, 0.0)) +
            format(" (process %.2f %%", held.process) +
            (held.x >= 0 ? format(", X server %.2f %%)", held.x) : std::string(", X server not read)")) +
            format("; the host pumping alone: %.2f %%", idle.process + std::max(idle.x, 0.0));
        printRow(o, "a held 400x400 page, CPU of process + X server", "8.75 %", "<= 2.5 %", measured);
    }
    {
        BenchWindow window(1920, 1080);
        std::string text;
        for (int i = 0; i < 80; ++i) text += "A full-HD page that rises line by line from the bottom edge.\r\n";
        BenchTextFile file("qel_figures_playback.txt", text);
        CountingServices counting;
        Instance p(counting);
        setUp(p, window, file.path, 1920, 1080);
        p.settings.setTransitionIn(1);
        p.playback.frameInterval = 10;
        p.playback.Run();
        window.pump(settle);
        const int f0 = counting.presents, s0 = counting.sleeps;
        const double t0 = GetTickCount();
        window.pump(span);
        const double wall = GetTickCount() - t0;
        const int frames = counting.presents - f0, ticks = counting.sleeps - s0;
        const double blit = counting.blitMicroseconds / 1000.0 / std::max(1, counting.presents.load());
        p.playback.Stop();
        // What a tick's composition costs on these layers.
        Instance still;
        still.playback.SetGeometry(1920, 1080);
        double compose = 0;
        if (still.playback.AllocateLayers()) {
            still.playback.PrepareLayers();
            std::vector<double> t;
            for (int i = 0; i < 9; ++i)
                t.push_back(millisecondsOf([&] { still.layers.compose(); }));
            compose = median(t);
        }
        printRow(o, "ticks per second, 1920x1080 MoveUp at a 10 ms interval", "69", ">= 95",
                 format("%.1f frames/s", 1000.0 * frames / wall) +
                     format(" (%.1f ticks/s", 1000.0 * ticks / wall) +
                     format("; a frame's composition %.1f ms", compose) +
                     format(" and blit %.1f ms)", blit));
        if (frames <= 0) std::exit(1);
    }
}

}  // namespace qel::bench
