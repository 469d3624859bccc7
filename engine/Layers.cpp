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

}  // namespace

bool TextPlugin::AllocateLayers() {
    FreeLayers();
    const uint32_t bytes = layerBytes(displayWidth, displayHeight);
    if (bytes == 0) return false;
    Pixel** layers[] = {&outputLayer, &backgroundLayer, &textLayer, &pageLayer};
    for (Pixel** layer : layers) {
        *layer = static_cast<Pixel*>(std::malloc(bytes));
        if (*layer == nullptr) return false;
    }
    return true;
}

void TextPlugin::FreeLayers() {
    Pixel** layers[] = {&outputLayer, &backgroundLayer, &textLayer, &pageLayer};
    for (Pixel** layer : layers) {
        std::free(*layer);
        *layer = nullptr;
    }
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
    composeFlipped(outputLayer, textLayer, backgroundLayer, static_cast<size_t>(w),
                   static_cast<size_t>(h));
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
