// The hot paths of a playback, each beside what bounds it: composing a frame against a
// plain copy of the same bytes (the memory limit), one wrap-mode page laid out with and
// without prefix widths, and one step of each transition. The closing table gives the ratios
// of this one run, which are what to compare between machines and versions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/LayerCompose.h"
#include "engine/Playback.h"
#include "render/FixedWidthMeasurer.h"
#include "render/LineStrokes.h"
#include "render/PageBuilder.h"

namespace qel {
namespace {

// One instance per display size with all four layers filled as during a playback: text on
// about a third of the pixels.
class Display {
public:
    Display(int32_t w, int32_t h) {
        p.SetGeometry(w, h);
        if (!p.AllocateLayers()) std::abort();
        const size_t n = static_cast<size_t>(w) * h;
        for (size_t i = 0; i < n; ++i) {
            layers.text()[i] = (i / 7) % 3 == 0 ? 0x00FFFF00u : 0;
            layers.background()[i] = 0x00203040u + static_cast<Pixel>(i & 0xFF);
            layers.page()[i] = layers.text()[i];
        }
        p.cursor.moveLeftSteps = w;
    }
    size_t bytes() const { return layers.pixels() * 4; }
    Settings settings;
    Layers layers;
    Playback p{settings, layers};
};

void BM_Memcpy(benchmark::State& state) {
    Display d(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        std::memcpy(d.layers.output(), d.layers.background(), d.bytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes()));
}

void BM_ComposeLayers(benchmark::State& state) {
    Display d(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        d.p.ComposeLayers();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes()));
}

void BM_ComposePlain(benchmark::State& state) {
    Display d(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        composeFlippedPlain(d.layers.output(), d.layers.text(), d.layers.background(),
                            static_cast<size_t>(d.layers.width()),
                            static_cast<size_t>(d.layers.height()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.bytes()));
}

const int64_t kSizes[][2] = {{400, 400}, {1920, 1080}};
void sizes(benchmark::internal::Benchmark* b) {
    for (const auto& s : kSizes) b->Args({s[0], s[1]});
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Memcpy)->Apply(sizes);
BENCHMARK(BM_ComposeLayers)->Apply(sizes);
BENCHMARK(BM_ComposePlain)->Apply(sizes);

std::string prose() {
    std::string s;
    while (s.size() < 50000)
        s += "Measuring every prefix again makes long lines slow; \\rred\\g and WIDE wide "
             "words.\nThe next paragraph runs on and on without a break so that it must wrap "
             "several times at the display edge.\n";
    return s;
}

// One 1920x1080 page; range(0) the line mode, range(1) 1 to offer prefix widths.
void BM_LayoutPage(benchmark::State& state) {
    static const std::string text = prose();
    PageCursor p;
    PageSettings s;
    s.mode = lineModeOf(static_cast<int32_t>(state.range(0)));
    s.displayWidth = 1920;
    s.displayHeight = 1080;
    FixedWidthMeasurer m(0);
    m.offerPrefixWidths = state.range(1) != 0;
    m.selectFont(p.currentFont, p.currentFontSize);
    for (auto _ : state) benchmark::DoNotOptimize(layOutPage(p, text, &m, s));
    const double pages = static_cast<double>(state.iterations());
    state.counters["widthCalls"] = m.calls / pages;
    state.counters["prefixCalls"] = m.prefixCalls / pages;
}
BENCHMARK(BM_LayoutPage)
    ->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1})->Args({3, 1})->Args({4, 1})
    ->Unit(benchmark::kMicrosecond);

// One step of an effect at 1920x1080, averaged over whole transitions.
void BM_TransitionStep(benchmark::State& state) {
    static Display d(1920, 1080);
    const int32_t effect = static_cast<int32_t>(state.range(0));
    d.p.transitionStep = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.p.DoTransition(effect, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransitionStep)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// Outlines and shadows of a 1920x1080 page of 16-pixel lines whose glyph rows are about a
// fifth text pixels, made from the drawn bitmap and laid over the rows of pageLayer;
// range(0) the outline, range(1) the shadow.
void BM_StrokeLines(benchmark::State& state) {
    const int32_t w = 1920, h = 1080, bw = w + 100, bh = h + 100;
    std::vector<uint32_t> drawn(static_cast<size_t>(bw) * bh, 0);
    std::vector<TextLine> lines;
    for (int32_t y = 0; y + 16 <= h; y += 16) {
        TextLine line;
        line.y = y;
        line.fontSize = 16;
        line.effects.outline.pixels = static_cast<int32_t>(state.range(0));
        line.effects.shadow.pixels = static_cast<int32_t>(state.range(1));
        lines.push_back(line);
        for (int32_t r = y + 3; r < y + 14; ++r)
            for (int32_t x = 0; x < w - 40; ++x)
                if ((x % 9 == 1 || x % 9 == 5 || (r - y) % 10 == 3) && (x / 54) % 6 != 5)
                    drawn[static_cast<size_t>(r) * bw + x] = 0x00FFFF00u;
    }
    PageGeometry g;
    g.width = w;
    g.height = h;
    std::vector<Pixel> layer(static_cast<size_t>(w) * h, 0);
    for (auto _ : state) {
        PageStrokes strokes(drawn.data(), bw, bw, bh, g, lines.data(), static_cast<int32_t>(lines.size()));
        copyRenderRows32(drawn.data(), bw, w, bh, g, layer.data());
        for (int32_t r = 0; r < h; ++r) strokes.takeRow(r, layer.data() + static_cast<size_t>(r) * w, w);
        strokes.finish();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StrokeLines)->Args({2, 0})->Args({0, 2})->Args({2, 2})->Args({8, 8})
    ->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of every run and prints the ratios after the console table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void printRatios() const {
        std::printf("\nRatios of this run (time / time):\n");
        for (const auto& s : kSizes) {
            const std::string size = "/" + std::to_string(s[0]) + "/" + std::to_string(s[1]);
            ratio("ComposeLayers" + size + " / memcpy", "BM_ComposeLayers" + size,
                  "BM_Memcpy" + size);
            ratio("ComposePlain" + size + " / memcpy", "BM_ComposePlain" + size,
                  "BM_Memcpy" + size);
        }
        for (int mode = 1; mode <= 2; ++mode) {
            const std::string m = "BM_LayoutPage/" + std::to_string(mode);
            ratio("layout mode " + std::to_string(mode) + " each prefix / prefix widths",
                  m + "/0", m + "/1");
        }
        ratio("layout mode 2 / mode 1 (each prefix)", "BM_LayoutPage/2/0", "BM_LayoutPage/1/0");
        for (int e = 0; e <= 8; ++e)
            ratio("transition " + std::to_string(e) + " step / memcpy 1920x1080",
                  "BM_TransitionStep/" + std::to_string(e), "BM_Memcpy/1920/1080");
    }

private:
    void ratio(const std::string& label, const std::string& a, const std::string& b) const {
        const auto i = times_.find(a), j = times_.find(b);
        if (i == times_.end() || j == times_.end() || j->second <= 0) return;
        std::printf("  %-52s %8.2f\n", label.c_str(), i->second / j->second);
    }
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace qel

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    qel::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
