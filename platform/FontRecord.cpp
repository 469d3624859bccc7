/*
 * Builds the default font record by overriding two zero-initialised fields.
 */
#include "platform/FontRecord.h"

#include <cstring>

namespace qel {

FontRecord defaultFontRecord() {
    FontRecord f;
    f.lfHeight = 16;
    // Six bytes: five letters and the terminating zero.
    std::memcpy(f.lfFaceName, "Arial", 6);
    return f;
}

}  // namespace qel
