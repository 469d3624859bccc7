/*
 * A host built as MSVC builds one: compiled for the MSVC ABI, linked against QelText.lib
 * alone, no C runtime. It calls through the import library with arguments of every kind
 * (on x64 the fifth and later ones on the stack) and exits 0 when every answer is right,
 * else with the number of the first wrong one.
 */
#include "include/qeltext.h"
#include "plugin/Version.h"

static int sameText(const char* a, const char* b) {
    if (!a || !b) return 0;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

static int check(QelInstance* plugin) {
    if (!sameText(QEL_GetName(), "QelText")) return 2;
    if (QEL_GetVersion() != QEL_VERSION_NUMBER) return 3;
    if (QEL_GetNumberOfParams() != QEL_PARAM_COUNT) return 4;
    if (QEL_SetParamValue(plugin, QEL_PARAM_DELAY, "7") != 1) return 5;
    if (!sameText(QEL_GetParamValue(plugin, QEL_PARAM_DELAY), "7")) return 6;
    if (!sameText(QEL_GetParamName(plugin, QEL_PARAM_TURNLINE_MODE), "TurnLine Mode")) return 7;
    if (QEL_GetParamType(plugin, QEL_PARAM_BG_FILE_NAME) != 1) return 8;
    if (QEL_GetTimePerFrame() != -1 || QEL_GetDuration() != -1) return 9;
    if (QEL_Run(plugin) != 0 || QEL_GetState(plugin) != QEL_STATE_STOPPED) return 10;
    /* A window that is no window draws nothing; the run ends at the companion check of the
     * empty file name. A width whose low 16 bits are 0 is an empty display. */
    QEL_SetParent(plugin, (void*)1);
    QEL_SetParams(plugin, 0x10000u, 8, 0, 0, 5, 0, 0, 0, 1000);
    if (QEL_Run(plugin) != 0) return 11;
    /* Layers must fit 32 bits in the 64-bit DLL as well. */
    QEL_SetParams(plugin, 0xFFFFu, 0xFFFFu, 0, 0, 5, 0, 0, 0, 1000);
    if (QEL_Run(plugin) != 0) return 11;
    QEL_SetParams(plugin, 0x10008u, 8, 0, 0, 5, 0, 0, 0, 1000);
    if (QEL_Run(plugin) != 1) return 12;
    if (QEL_Stop(plugin) != 1 || QEL_GetState(plugin) != QEL_STATE_STOPPED) return 13;
    return 0;
}

int qelImportCheck(void) {
    QelInstance* plugin = QEL_Create();
    int result;
    if (!plugin) return 1;
    result = check(plugin);
    QEL_Destroy(plugin);
    return result;
}
