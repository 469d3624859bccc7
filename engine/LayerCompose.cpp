// Frame composition: a plain loop, and an SSE2 loop that compares four text pixels with 0
// at once and takes the background where the comparison holds.
#include "engine/LayerCompose.h"

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#define QEL_COMPOSE_SSE2 1
#else
#define QEL_COMPOSE_SSE2 0
#endif

namespace qel {

namespace {

inline void composeRowPlain(Pixel* out, const Pixel* text, const Pixel* back, size_t width) {
    for (size_t c = 0; c < width; ++c) out[c] = text[c] != 0 ? text[c] : back[c];
}

#if QEL_COMPOSE_SSE2
// Every x86 processor the plug-in runs on has SSE2; the 32-bit build enables it for this
// function alone so that the rest of the library keeps its baseline.
__attribute__((target("sse2"))) void composeFlippedSse2(Pixel* out, const Pixel* text,
                                                        const Pixel* back, size_t width,
                                                        size_t height) {
    const __m128i zero = _mm_setzero_si128();
    for (size_t r = 0; r < height; ++r) {
        const Pixel* t = text + r * width;
        const Pixel* b = back + r * width;
        Pixel* o = out + (height - 1 - r) * width;
        size_t c = 0;
        for (; c + 8 <= width; c += 8) {
            const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + c));
            const __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + c + 4));
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c));
            const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c + 4));
            const __m128i m0 = _mm_cmpeq_epi32(t0, zero);  // all ones where the text is 0
            const __m128i m1 = _mm_cmpeq_epi32(t1, zero);
            // Where the text is 0 it contributes nothing to the OR, so the text needs no mask.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + c),
                             _mm_or_si128(t0, _mm_and_si128(m0, b0)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + c + 4),
                             _mm_or_si128(t1, _mm_and_si128(m1, b1)));
        }
        for (; c + 4 <= width; c += 4) {
            const __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + c));
            const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + c));
            const __m128i m0 = _mm_cmpeq_epi32(t0, zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + c),
                             _mm_or_si128(t0, _mm_and_si128(m0, b0)));
        }
        composeRowPlain(o + c, t + c, b + c, width - c);
    }
}
#endif

}  // namespace

void composeFlippedPlain(Pixel* out, const Pixel* text, const Pixel* back, size_t width,
                         size_t height) {
    for (size_t r = 0; r < height; ++r)
        composeRowPlain(out + (height - 1 - r) * width, text + r * width, back + r * width,
                        width);
}

void composeFlipped(Pixel* out, const Pixel* text, const Pixel* back, size_t width,
                    size_t height) {
#if QEL_COMPOSE_SSE2
    composeFlippedSse2(out, text, back, width, height);
#else
    composeFlippedPlain(out, text, back, width, height);
#endif
}

bool composeUsesSse2() { return QEL_COMPOSE_SSE2 != 0; }

}  // namespace qel
