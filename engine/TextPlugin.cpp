#include "engine/TextPlugin.h"

#include <cstring>

namespace qel {

std::atomic<int32_t> checkLength{0};

TextPlugin::TextPlugin(PlatformServices& platformServices) : services(platformServices) {}

TextPlugin::~TextPlugin() {
    endWorker();
    FreeLayers();
}

std::string TextPlugin::copyTextFileName() const {
    std::lock_guard<std::mutex> guard(settingsLock);
    return std::string(TextFileName, strnlen(TextFileName, sizeof TextFileName));
}

std::string TextPlugin::copyTitleStr() const {
    std::lock_guard<std::mutex> guard(settingsLock);
    return std::string(TitleStr, strnlen(TitleStr, sizeof TitleStr));
}

std::string TextPlugin::copyBgFileName() const {
    std::lock_guard<std::mutex> guard(settingsLock);
    return std::string(BgFileName, strnlen(BgFileName, sizeof BgFileName));
}

FontRecord TextPlugin::copyTextFont() const {
    std::lock_guard<std::mutex> guard(settingsLock);
    FontRecord f = textFont;
    f.lfFaceName[kFaceNameSize - 1] = '\0';
    return f;
}

FontRecord TextPlugin::copyTitleFont() const {
    std::lock_guard<std::mutex> guard(settingsLock);
    FontRecord f = titleFont;
    f.lfFaceName[kFaceNameSize - 1] = '\0';
    return f;
}

}  // namespace qel
