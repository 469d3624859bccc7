// Placeholder until the page layout lands.
#include "plugin/TextPlugin.h"

namespace qel {

bool TextPlugin::TExtDataProcess(int32_t reset) {
    if (reset) {
        lineCount = 0;
        readPosition = 0;
        return true;
    }
    return false;
}

}  // namespace qel
