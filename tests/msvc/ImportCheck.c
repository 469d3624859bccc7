/*
 * A host built as MSVC builds one: compiled for the MSVC ABI, linked against QelText.lib
 * alone, no C runtime. It calls through the import library with arguments of every kind
 * and exits 0 when every answer is right, else with the number of the first wrong one.
 */
#include "include/qeltext.h"

static int sameText(const char* a, const char* b) {
    if (!a || !b) return 0;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

int qelImportCheck(void) {
    QelInstance* plugin = QEL_Create();
    int result = 0;
    if (!plugin) return 1;
    if (!sameText(QEL_GetName(), "QelText")) result = 2;
    else if (QEL_GetNumberOfParams() != QEL_PARAM_COUNT) result = 3;
    else if (QEL_SetParamValue(plugin, QEL_PARAM_DELAY, "7") != 1) result = 4;
    else if (!sameText(QEL_GetParamValue(plugin, QEL_PARAM_DELAY), "7")) result = 5;
    else if (!sameText(QEL_GetParamName(plugin, QEL_PARAM_TURNLINE_MODE), "TurnLine Mode")) result = 6;
    else if (QEL_GetParamType(plugin, QEL_PARAM_BG_FILE_NAME) != 1) result = 7;
    else if (QEL_GetTimePerFrame() != -1 || QEL_GetDuration() != -1) result = 8;
    else if (QEL_Run(plugin) != 0 || QEL_GetState(plugin) != QEL_STATE_STOPPED) result = 9;
    else if (QEL_GetVersion() == 0) result = 10;
    QEL_Destroy(plugin);
    return result;
}
