// The instance as the exports create it: the playback's TextPlugin, the text that
// QEL_GetParamValue returns, and the log resolved against the current directory. The opaque
// pointer the host holds points at its InstanceProbe.
#pragma once

#include <cstdint>

#include "engine/TextPlugin.h"
#include "plugin/InstanceProbe.h"
#include "plugin/ParamTable.h"

namespace qel {

class PluginInstance final : public TextPlugin, public InstanceProbe {
public:
    explicit PluginInstance(PlatformServices& services = defaultServices());

    // QEL_GetParamValue: valid until the next call.
    const char* paramValue(uint32_t index) { return qel::paramValue(settings, index, valueText_); }

    Display display() const override;
    FontRecord font(FontSlot slot) const override;
    void setFont(FontSlot slot, const FontRecord& font) override;

private:
    ValueText valueText_{};
};

}  // namespace qel
