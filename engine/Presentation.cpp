// The playback's frames: its layers at the display size, their composition and their
// presentation in the host's window.
#include "engine/TextPlugin.h"

namespace qel {

bool TextPlugin::AllocateLayers() {
    outputComposed = false;
    return layers.allocate(displayWidth, displayHeight);
}

void TextPlugin::FreeLayers() {
    layers.free();
    outputComposed = false;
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

void TextPlugin::ComposeLayers() { layers.compose(); }

void TextPlugin::PresentFrame() {
    if (!layers.held()) return;
    services.presentFrame(parentWindow.load(), layers.header(), layers.output(), originX, originY,
                          layers.width(), layers.height());
}

}  // namespace qel
