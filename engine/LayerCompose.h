// The composition of a frame: text pixels over background pixels, rows turned upside down.
// A text pixel of exactly 0 lets the background pixel behind it through; every other text
// pixel shows as itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Color.h"
#include "transitions/TextRing.h"

namespace qel {

// The loops a composition can run: one pixel at a time, four (SSE2) or eight (AVX2) at once.
enum class ComposeKernel { Plain, Sse2, Avx2 };

// True when this build and this processor can run the loop.
bool composeKernelAvailable(ComposeKernel kernel);
// The fastest loop available; AVX2 is taken only where the processor reports it.
ComposeKernel bestComposeKernel();

struct ComposeOptions {
    ComposeKernel kernel = ComposeKernel::Plain;
    // Stores that bypass the caches: faster once the three layers no longer fit in them,
    // slower while they do.
    bool streaming = false;
};

// What composeFlipped uses for a frame of this size: the best loop, streaming stores once
// the three layers exceed kStreamingAboveBytes.
constexpr size_t kStreamingAboveBytes = size_t{6} << 20;
ComposeOptions composeOptionsFor(size_t width, size_t height);

// out row (height-1-r) = text row r where not 0, else background row r; rows of width
// pixels without padding.
void composeFlipped(Pixel* out, const Pixel* text, const Pixel* back, size_t width,
                    size_t height);

// The same with the text read through its ring: text row r, column c is the logical pixel.
// An unavailable kernel falls back to the next simpler one.
void composeFlippedRing(Pixel* out, const Pixel* text, const TextRing& ring, const Pixel* back,
                        size_t width, size_t height, ComposeOptions options);

// The same rule one pixel at a time; the reference the fast forms are checked against.
void composeFlippedPlain(Pixel* out, const Pixel* text, const Pixel* back, size_t width,
                         size_t height);

// True when composeFlipped uses SSE2 or a wider loop in this build.
bool composeUsesSse2();

}  // namespace qel
