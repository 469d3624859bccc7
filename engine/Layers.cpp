// The four pixel layers of a playback, their composition and their presentation.
#include <cstdint>
#include <cstdlib>

#include "engine/LayerCompose.h"
#include "engine/TextPlugin.h"

namespace qel {

namespace {

// Bytes of one layer, or 0 when the geometry is empty or the size does not fit 32 bits.
uint32_t layerBytes(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return 0;
    uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
    if (bytes > UINT32_MAX || bytes > SIZE_MAX) return 0;
    return static_cast<uint32_t>(bytes);
}

// Layers start on a 64-byte line, and each one at its own offset within a 4 KiB page, so
// that the rows composition reads and writes together never fall on the same cache sets.
constexpr uintptr_t kPage = 4096;
constexpr uintptr_t kLayerStagger = 1024;  // slot k starts k * 1 KiB into its page
constexpr size_t kLayerSlack = 2 * kPage;

// A block of bytes whose start lies slot * kLayerStagger past a page boundary; the block
// that malloc gave is kept just before it.
Pixel* allocateLayer(uint32_t bytes, unsigned slot) {
    const size_t total = static_cast<size_t>(bytes) + kLayerSlack;
    if (total < kLayerSlack) return nullptr;  // beyond the address space
    void* raw = std::malloc(total);
    if (!raw) return nullptr;
    const uintptr_t after = reinterpret_cast<uintptr_t>(raw) + sizeof(void*);
    const uintptr_t start = (after + kPage - 1) / kPage * kPage + slot * kLayerStagger;
    reinterpret_cast<void**>(start)[-1] = raw;
    return reinterpret_cast<Pixel*>(start);
}

void freeLayer(Pixel* layer) {
    if (layer) std::free(reinterpret_cast<void**>(layer)[-1]);
}

}  // namespace

bool TextPlugin::AllocateLayers() {
    FreeLayers();
    const uint32_t bytes = layerBytes(displayWidth, displayHeight);
    if (bytes == 0) return false;
    Pixel** layers[] = {&outputLayer, &backgroundLayer, &textLayer, &pageLayer};
    unsigned slot = 0;
    for (Pixel** layer : layers) {
        *layer = allocateLayer(bytes, slot++);
        if (*layer == nullptr) return false;
    }
    return true;
}

void TextPlugin::FreeLayers() {
    Pixel** layers[] = {&outputLayer, &backgroundLayer, &textLayer, &pageLayer};
    for (Pixel** layer : layers) {
        freeLayer(*layer);
        *layer = nullptr;
    }
    textRing = TextRing{};
    pageColumns.forget();
    outputComposed = false;
    renderSurface.reset();
}

void TextPlugin::SetGeometry(int32_t width, int32_t height) {
    pendingWidth = width;
    pendingHeight = height;
    geometryPending = true;
    // runState 0 is the worker's last access: from then on nothing reads the size but the
    // host's own thread.
    if (runState.load() == static_cast<int32_t>(RunState::Stopped)) applyPendingGeometry();
}

void TextPlugin::applyPendingGeometry() {
    if (!geometryPending) return;
    displayWidth = pendingWidth;
    displayHeight = pendingHeight;
    geometryPending = false;
}

void TextPlugin::ComposeLayers() {
    const int32_t w = displayWidth;
    const int32_t h = displayHeight;
    if (!outputLayer || !textLayer || !backgroundLayer || w <= 0 || h <= 0) return;
    composeFlippedRing(outputLayer, textLayer, textRing, backgroundLayer, static_cast<size_t>(w),
                       static_cast<size_t>(h), composeOptionsFor(static_cast<size_t>(w),
                                                                 static_cast<size_t>(h)));
}

void TextPlugin::PresentFrame() {
    const int32_t w = displayWidth;
    const int32_t h = displayHeight;
    bitmapHeader = BitmapInfoHeader{};
    bitmapHeader.biSize = 40;
    bitmapHeader.biWidth = w;
    bitmapHeader.biHeight = h;
    bitmapHeader.biPlanes = 1;
    bitmapHeader.biBitCount = 32;
    bitmapHeader.biCompression = 0;
    bitmapHeader.biSizeImage =
        static_cast<uint32_t>(((32u * static_cast<uint32_t>(w) + 31u) / 8u) & ~3u) *
        static_cast<uint32_t>(h);
    if (!outputLayer) return;
    services.presentFrame(parentWindow.load(), bitmapHeader, outputLayer, originX, originY, w,
                          h);
}

}  // namespace qel
