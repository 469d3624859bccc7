// Composition against the memory limit L, a kernel that reads two layers and writes one
// with ordinary stores; and the shift steps of MoveUp and MoveLeft against a memmove of the
// layer, which is what a step cost when it shifted the whole text area.
#include <cstdlib>
#include <cstring>

#include "bench/Figures.h"
#include "engine/LayerCompose.h"
#include "engine/Playback.h"

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace qel::bench {

namespace {

struct Display {
    Display(int32_t w, int32_t h) {
        p.SetGeometry(w, h);
        if (!p.AllocateLayers()) std::abort();
        for (size_t i = 0; i < pixels(); ++i) {
            layers.text()[i] = (i / 7) % 2 == 0 ? 0x00FFFF00u : 0;
            layers.background()[i] = 0x00203040u + static_cast<Pixel>(i & 0xFF);
            layers.page()[i] = 0x00405060u + static_cast<Pixel>(i & 0x3F);
            layers.output()[i] = 0;
        }
    }
    size_t pixels() const { return layers.pixels(); }
    Settings settings;
    Layers layers;
    Playback p{settings, layers};
};

// Two reads and one write per pixel, ordinary stores: the bytes-moved limit.
#if defined(__i386__) || defined(__x86_64__)
__attribute__((target("sse2")))
#endif
void twoReadsOneWrite(Pixel* out, const Pixel* a, const Pixel* b, size_t n) {
    size_t i = 0;
#if defined(__i386__) || defined(__x86_64__)
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
#endif
    for (; i < n; ++i) out[i] = a[i] | b[i];
}

const char* kernelName(ComposeKernel k) {
    return k == ComposeKernel::Avx2 ? "AVX2" : k == ComposeKernel::Sse2 ? "SSE2" : "plain";
}

}  // namespace

void composeFigures(const Options& o) {
    struct Size { int32_t w, h; };
    const Size sizes[] = {{400, 400}, {1280, 720}, {1920, 1080}, {2560, 1440}};
    std::string product, reference;
    for (const Size& s : sizes) {
        Display d(s.w, s.h);
        const size_t w = static_cast<size_t>(s.w), h = static_cast<size_t>(s.h);
        const int reps = o.smoke ? 1 : std::max(1, static_cast<int>(40000000 / d.pixels()));
        const int rounds = o.smoke ? 1 : 15;
        auto limit = [&] {
            twoReadsOneWrite(d.layers.output(), d.layers.text(), d.layers.background(), d.pixels());
        };
        const Pair fast = sideBySide([&] { d.p.ComposeLayers(); }, limit, rounds, reps);
        ComposeOptions sse2{ComposeKernel::Sse2, false};
        const Pair plainSse2 = sideBySide(
            [&] {
                composeFlippedRing(d.layers.output(), d.layers.text(), TextRing{},
                                   d.layers.background(), w, h, sse2);
            },
            limit, rounds, reps);
        const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
        product += (product.empty() ? "" : ", ") + format("%.2f L", fast.ratio()) + " at " + size;
        reference += (reference.empty() ? "" : ", ") + format("%.2f L", plainSse2.ratio()) + " at " + size;
    }
    const ComposeOptions big = composeOptionsFor(1920, 1080);
    printRow(o, std::string("composition / L (") + kernelName(big.kernel) +
                    ", streaming stores above 6 MiB of layers)",
             "1.06 L at 400x400, 1.10 L at 1920x1080", "<= 0.9 L, 400x400 to 2560x1440", product);
    printRow(o, "composition / L, SSE2 reference, ordinary stores", "(the loop before)", "-",
             reference);
}

void stepFigures(const Options& o) {
    struct Size { int32_t w, h; };
    // 1936 beside 1920: a row of 7680 bytes puts the 1080 pixels of a column into an eighth
    // of the cache's sets (a row of 7744 bytes spreads them over all), which is what a
    // MoveLeft step writes and what its block of page columns reads.
    const Size sizes[] = {{400, 400}, {1920, 1080}, {1936, 1080}};
    std::string up, left;
    for (const Size& s : sizes) {
        Display d(s.w, s.h);
        d.p.cursor.moveLeftSteps = 1 << 30;  // MoveLeft never ends here
        const size_t bytes = d.pixels() * sizeof(Pixel);
        const int reps = o.smoke ? 1 : 200;
        const int rounds = o.smoke ? 1 : 9;
        auto shiftAll = [&] {
            std::memmove(d.layers.text(), d.layers.text() + s.w,
                         bytes - static_cast<size_t>(s.w) * sizeof(Pixel));
        };
        const Pair moveUp = sideBySide([&] { d.p.DoTransition(1, 0); }, shiftAll, rounds, reps);
        // MoveLeft starts from the text in order, as after any other effect.
        d.p.transitionStep = 0;
        normalizeRing(d.layers.ring(), d.layers.text(), s.w, s.h);
        d.p.DoTransition(2, 0);
        const Pair moveLeft = sideBySide([&] { d.p.DoTransition(2, 0); }, shiftAll, rounds, reps);
        const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
        up += (up.empty() ? "" : ", ") + format("%.3f", moveUp.ratio()) + " at " + size;
        left += (left.empty() ? "" : ", ") + format("%.3f", moveLeft.ratio()) + " at " + size;
    }
    printRow(o, "MoveUp step / memmove of the layer", "1.0-1.22", "<= 0.05", up);
    printRow(o, "MoveLeft step / memmove of the layer", "0.78-1.34", "<= 0.05", left);
}

}  // namespace qel::bench
