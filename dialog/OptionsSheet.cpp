// Placeholder until the options sheet lands.
#include "include/qeltext.h"

extern "C" uint8_t QEL_CALL QEL_OptionsDialog(QelInstance* instance) {
    return instance ? 1 : 0;
}
