/*
 * Ties settings, layers and playback into one instance and answers the probe's calls from them.
 * Font calls go to the settings, display values come from the playback.
 */
#include "plugin/PluginInstance.h"

#include "plugin/Log.h"

namespace qel {

PluginInstance::PluginInstance(PlatformServices& services)
    : playback_(settings_, layers_, services) {
    resolveLogPath();
}

InstanceProbe::Display PluginInstance::display() const {
    Display d;
    d.width = playback_.displayWidth();
    d.height = playback_.displayHeight();
    // The fields are read one by one with no lock held here, so they need not belong to the same
    // moment.
    d.frameInterval = playback_.frameInterval.load();
    d.originX = playback_.originX;
    d.originY = playback_.originY;
    return d;
}

FontRecord PluginInstance::font(FontSlot slot) const {
    return slot == FontSlot::Title ? settings_.copyTitleFont() : settings_.copyTextFont();
}

void PluginInstance::setFont(FontSlot slot, const FontRecord& record) {
    if (slot == FontSlot::Title)
        settings_.setTitleFont(record);
    else
        settings_.setTextFont(record);
}

}  // namespace qel
