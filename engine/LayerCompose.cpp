// Frame composition: a plain loop, an SSE2 loop that compares four text pixels with 0 at
// once and takes the background where the comparison holds, and the same with AVX2 over
// eight. Each composes one span of a row; a frame is its rows, and a row of a text turned
// as a ring is two spans.
#include "engine/LayerCompose.h"

#include <algorithm>

#if defined(__i386__) || defined(__x86_64__)
#include <immintrin.h>
#define QEL_COMPOSE_X86 1
#else
#define QEL_COMPOSE_X86 0
#endif

namespace qel {

namespace {

using SpanLoop = void (*)(Pixel* out, const Pixel* text, const Pixel* back, size_t n,
                          bool streaming);

// The reference rule for one span, also used for the tails of the vector loops. Text {0, 5} over
// background {7, 8} gives {7, 5}; a span of length 0 writes nothing.
inline void spanPlainInline(Pixel* out, const Pixel* text, const Pixel* back, size_t n) {
    for (size_t c = 0; c < n; ++c) out[c] = text[c] != 0 ? text[c] : back[c];
}

// The unnamed flag is there to match SpanLoop; this loop has no streamed form.
void spanPlain(Pixel* out, const Pixel* text, const Pixel* back, size_t n, bool) {
    spanPlainInline(out, text, back, n);
}

#if QEL_COMPOSE_X86
// Every x86 processor the plug-in runs on has SSE2; the 32-bit build enables it for these
// functions alone so that the rest of the library keeps its baseline.
__attribute__((target("sse2"))) inline __m128i over128(__m128i t, __m128i b) {
    // Where the text is 0 it contributes nothing to the OR, so the text needs no mask.
    return _mm_or_si128(t, _mm_and_si128(_mm_cmpeq_epi32(t, _mm_setzero_si128()), b));
}

// Composes a span in steps of eight, then four, then single pixels. With n = 15 and no streaming,
// that is one step of eight, one of four and three single pixels.
__attribute__((target("sse2"))) void spanSse2(Pixel* out, const Pixel* text,
                                              const Pixel* back, size_t n, bool streaming) {
    size_t c = 0;
    if (streaming) {
        // Streamed stores fault on an address that is not a multiple of 16, so single pixels are
        // written until out is aligned. An address ending in 8 takes two 4-byte pixels.
        for (; c < n && (reinterpret_cast<uintptr_t>(out + c) & 15) != 0; ++c)
            out[c] = text[c] != 0 ? text[c] : back[c];
        for (; c + 8 <= n; c += 8) {
            // The loads are unaligned because aligning out says nothing about where text and back
            // stand.
            const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + c));
            const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + c + 4));
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(back + c));
            const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(back + c + 4));
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + c), over128(t0, b0));
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + c + 4), over128(t1, b1));
        }
    }
    // After the streamed loop fewer than eight pixels are left, so this loop does its work only
    // when streaming is off.
    for (; c + 8 <= n; c += 8) {
        const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + c));
        const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + c + 4));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(back + c));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(back + c + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), over128(t0, b0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c + 4), over128(t1, b1));
    }
    for (; c + 4 <= n; c += 4) {
        const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + c));
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(back + c));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), over128(t0, b0));
    }
    spanPlainInline(out + c, text + c, back + c, n - c);
}

// The same masking as over128 on eight pixels; the integer compare at this width needs AVX2
// itself, not just AVX.
__attribute__((target("avx2"))) inline __m256i over256(__m256i t, __m256i b) {
    return _mm256_or_si256(t, _mm256_and_si256(_mm256_cmpeq_epi32(t, _mm256_setzero_si256()), b));
}

__attribute__((target("avx2"))) void spanAvx2(Pixel* out, const Pixel* text,
                                              const Pixel* back, size_t n, bool streaming) {
    size_t c = 0;
    if (streaming) {
        // The wider streamed store needs a 32-byte boundary, which is at most seven pixels away.
        for (; c < n && (reinterpret_cast<uintptr_t>(out + c) & 31) != 0; ++c)
            out[c] = text[c] != 0 ? text[c] : back[c];
        for (; c + 16 <= n; c += 16) {
            const __m256i t0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + c));
            const __m256i t1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + c + 8));
            const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(back + c));
            const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(back + c + 8));
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + c), over256(t0, b0));
            _mm256_stream_si256(reinterpret_cast<__m256i*>(out + c + 8), over256(t1, b1));
        }
    }
    for (; c + 16 <= n; c += 16) {
        const __m256i t0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + c));
        const __m256i t1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + c + 8));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(back + c));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(back + c + 8));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + c), over256(t0, b0));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + c + 8), over256(t1, b1));
    }
    for (; c + 8 <= n; c += 8) {
        const __m256i t0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + c));
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(back + c));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + c), over256(t0, b0));
    }
    // Fewer than eight pixels remain here, at most one group of four and three singles. Streaming
    // is passed as false because so short a tail gains nothing from another alignment run.
    spanSse2(out + c, text + c, back + c, n - c, false);
}

// Streamed stores become visible to other threads (the blit) only after a fence.
__attribute__((target("sse2"))) void fenceStreamedStores() { _mm_sfence(); }

// The processor is asked once, on the first call, and the answer is kept in a static whose
// initialisation is thread-safe.
bool processorHasAvx2() {
    // Also tells whether the system saves the wide registers.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

SpanLoop spanLoopFor(ComposeKernel kernel) {
#if QEL_COMPOSE_X86
    // An Avx2 request on a processor without it falls through to the next test and gets the SSE2
    // loop, so callers need not check availability first.
    if (kernel == ComposeKernel::Avx2 && processorHasAvx2()) return spanAvx2;
    if (kernel != ComposeKernel::Plain) return spanSse2;
#else
    (void)kernel;
#endif
    return spanPlain;
}

}  // namespace

bool composeKernelAvailable(ComposeKernel kernel) {
#if QEL_COMPOSE_X86
    // In an x86 build Plain and Sse2 are available without a test; Avx2 alone depends on the
    // processor.
    return kernel != ComposeKernel::Avx2 || processorHasAvx2();
#else
    return kernel == ComposeKernel::Plain;
#endif
}

ComposeKernel bestComposeKernel() {
    if (composeKernelAvailable(ComposeKernel::Avx2)) return ComposeKernel::Avx2;
    if (composeKernelAvailable(ComposeKernel::Sse2)) return ComposeKernel::Sse2;
    return ComposeKernel::Plain;
}

ComposeOptions composeOptionsFor(size_t width, size_t height) {
    ComposeOptions options;
    options.kernel = bestComposeKernel();
    // Compares pixels rather than bytes: 6 MiB divided by three layers of 4-byte pixels is 524288.
    // A 1024 x 512 frame has exactly that many and stays with cached stores, while 1280 x 720, at
    // 921600, streams.
    options.streaming = options.kernel != ComposeKernel::Plain &&
                        width * height > kStreamingAboveBytes / (3 * sizeof(Pixel));
    return options;
}

void composeFlippedPlain(Pixel* out, const Pixel* text, const Pixel* back, size_t width,
                         size_t height) {
    for (size_t r = 0; r < height; ++r)
        spanPlainInline(out + (height - 1 - r) * width, text + r * width, back + r * width,
                        width);
}

// Null layers or an empty frame leave out untouched. The text is read through the ring, but the
// background is not turned, so each span pairs shifted text columns with unshifted background
// columns.
void composeFlippedRing(Pixel* out, const Pixel* text, const TextRing& ring, const Pixel* back,
                        size_t width, size_t height, ComposeOptions options) {
    if (!out || !text || !back || width == 0 || height == 0) return;
    const SpanLoop span = spanLoopFor(options.kernel);
    const int32_t h = static_cast<int32_t>(height);
    const int32_t w = static_cast<int32_t>(width);
    // Logical columns 0 .. w-shift-1 are stored from column shift on, the rest from 0.
    const size_t shift = static_cast<size_t>(ring.physicalColumn(0, w));
    // Relies on shift lying in 0 .. width-1. With width 10 and shift 3, head is 7: output columns
    // 0 to 6 take text columns 3 to 9, and columns 7 to 9 take text columns 0 to 2.
    const size_t head = width - shift;
    for (int32_t r = 0; r < h; ++r) {
        const Pixel* t = text + static_cast<size_t>(ring.physicalRow(r, h)) * width;
        const Pixel* b = back + static_cast<size_t>(r) * width;
        // Rows are written bottom up: with height 4, row 0 lands in output row 3 and row 3 in
        // output row 0.
        Pixel* o = out + (height - 1 - static_cast<size_t>(r)) * width;
        span(o, t + shift, b, head, options.streaming);
        // With no shift the first span already covered the whole row.
        if (shift != 0) span(o + head, t, b + head, shift, options.streaming);
    }
#if QEL_COMPOSE_X86
    // One fence after the last row serves the whole frame. The plain loop never streams, so it
    // needs none even when the flag is set.
    if (options.streaming && options.kernel != ComposeKernel::Plain) fenceStreamedStores();
#endif
}

void composeFlipped(Pixel* out, const Pixel* text, const Pixel* back, size_t width,
                    size_t height) {
    // A default ring stands for text that has not been turned, so both entry points share one
    // loop.
    composeFlippedRing(out, text, TextRing{}, back, width, height,
                       composeOptionsFor(width, height));
}

// Answers for the build, not for the kernel a particular call picks.
bool composeUsesSse2() { return QEL_COMPOSE_X86 != 0; }

}  // namespace qel
