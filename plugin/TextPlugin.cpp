/*
 * Sets up and tears down the plug-in object and hands out copies of its texts and fonts. Each copy
 * is made under settingsLock, so the caller can go on using it after the lock is released.
 */
#include "plugin/TextPlugin.h"

#include <cstring>

#include "plugin/Log.h"
#include "plugin/ParamTable.h"

namespace qel {

std::atomic<int32_t> checkLength{0};

FontRecord defaultFontRecord() {
    FontRecord f;
    f.lfHeight = 16;
    // Six bytes: the five letters and the terminating zero.
    std::memcpy(f.lfFaceName, "Arial", 6);
    return f;
}

TextPlugin::TextPlugin(PlatformServices& platformServices) : services(platformServices) {
    for (int i = 0; i < kParamCount; ++i) {
        paramNames[i] = kParamTable[i].name;
        paramTypes[i] = kParamTable[i].type;
    }
    resolveLogPath();
}

TextPlugin::~TextPlugin() {
    // The worker has to end before the layers are freed, or it could still be using them.
    endWorker();
    FreeLayers();
}

std::string TextPlugin::copyTextFileName() const {
    std::lock_guard<std::mutex> guard(settingsLock);
    // strnlen stops at the array's end, so a name that fills it without a zero is still copied
    // whole.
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
    // Forces a terminator in the copy only; the stored record keeps its last byte.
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
