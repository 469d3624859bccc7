// One plug-in instance as the exports create it: one text item on the host's display, in
// three parts: the settings, the layers, and the playback that draws into the layers after
// the settings. Each export reaches its part through here in one line. The host holds the
// instance through the opaque pointer QEL_Create returns, which points at its InstanceProbe.
#pragma once

#include <cstdint>

#include "engine/Layers.h"
#include "engine/Playback.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "plugin/InstanceProbe.h"
#include "plugin/ParamTable.h"

namespace qel {

class PluginInstance final : public InstanceProbe {
public:
    // Resolves the log against the current directory. services: the platform seam; the
    // product passes defaultServices().
    explicit PluginInstance(PlatformServices& services = defaultServices());

    Settings& settings() { return settings_; }
    Playback& playback() { return playback_; }
    // QEL_GetParamValue's text: valid until the next call.
    const char* paramValue(uint32_t index) { return qel::paramValue(settings_, index, valueText_); }

    Display display() const override;
    FontRecord font(FontSlot slot) const override;
    void setFont(FontSlot slot, const FontRecord& font) override;

private:
    Settings settings_;
    Layers layers_;
    Playback playback_;  // after the two it reads: its worker ends before they go
    ValueText valueText_{};
};

}  // namespace qel
