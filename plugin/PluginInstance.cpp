#include "plugin/PluginInstance.h"

#include "plugin/Log.h"

namespace qel {

PluginInstance::PluginInstance(PlatformServices& platformServices) : TextPlugin(platformServices) {
    resolveLogPath();
}

InstanceProbe::Display PluginInstance::display() const {
    Display d;
    d.width = displayWidth;
    d.height = displayHeight;
    d.frameInterval = frameInterval.load();
    d.originX = originX;
    d.originY = originY;
    return d;
}

FontRecord PluginInstance::font(FontSlot slot) const {
    return slot == FontSlot::Title ? settings.copyTitleFont() : settings.copyTextFont();
}

void PluginInstance::setFont(FontSlot slot, const FontRecord& record) {
    if (slot == FontSlot::Title)
        settings.setTitleFont(record);
    else
        settings.setTextFont(record);
}

}  // namespace qel
