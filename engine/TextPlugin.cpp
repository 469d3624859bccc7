/*
 * Ends the worker before freeing the layers it draws into.
 */
#include "engine/TextPlugin.h"

namespace qel {

TextPlugin::TextPlugin(PlatformServices& platformServices) : services(platformServices) {}

TextPlugin::~TextPlugin() {
    endWorker();
    FreeLayers();
}

}  // namespace qel
