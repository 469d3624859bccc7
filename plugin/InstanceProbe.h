// What the Windows tests read and change of an instance that they hold only as the opaque
// pointer QEL_Create gave: what QEL_SetParams left of the display, and the two font records
// whole, members that no parameter shows included. The opaque pointer points at this
// interface, and its calls go through the instance's own virtual table: they run the DLL's
// code on the DLL's object, so a test needs no export of its own and depends on no member's
// place in the object.
#pragma once

#include <cstdint>

#include "platform/FontRecord.h"

namespace qel {

enum class FontSlot { Text, Title };

class InstanceProbe {
public:
    struct Display {
        int32_t width = 0;
        int32_t height = 0;
        uint16_t frameInterval = 0;
        int32_t originX = 0;
        int32_t originY = 0;
    };

    virtual Display display() const = 0;
    virtual FontRecord font(FontSlot slot) const = 0;
    virtual void setFont(FontSlot slot, const FontRecord& font) = 0;

protected:
    ~InstanceProbe() = default;
};

}  // namespace qel
