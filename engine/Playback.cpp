/*
 * Ties a playback to borrowed settings, layers and services; destruction ends its worker.
 */
#include "engine/Playback.h"

namespace qel {

Playback::Playback(const Settings& settings, Layers& layers, PlatformServices& services)
    : settings_(settings), layers_(layers), services_(services) {}

Playback::~Playback() { endWorker(); }

}  // namespace qel
