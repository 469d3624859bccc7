// The playback's frames: its layers at the display size, their composition and their
// presentation in the host's window.
#include "engine/Playback.h"

namespace qel {

bool Playback::AllocateLayers() {
    outputComposed = false;
    return layers_.allocate(displayWidth_, displayHeight_);
}

void Playback::FreeLayers() {
    layers_.free();
    outputComposed = false;
}

void Playback::ComposeLayers() { layers_.compose(); }

void Playback::PresentFrame() {
    if (!layers_.held()) return;
    services_.presentFrame(parentWindow.load(), layers_.header(), layers_.output(), originX,
                           originY, layers_.width(), layers_.height());
}

}  // namespace qel
