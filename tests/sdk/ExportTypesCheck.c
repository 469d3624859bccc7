/*
 * Each function-pointer type of qeltext.h takes the address of the export it is named after:
 * the same result, arguments and calling convention. Compiled, never linked or run; a type
 * that drifts from its declaration is an incompatible-pointer error (the build compiles this
 * file with -Werror=incompatible-pointer-types -pedantic-errors).
 */
#include "include/qeltext.h"

const struct QelExportTypes {
    QEL_Create_fn create;
    QEL_Destroy_fn destroy;
    QEL_GetName_fn getName;
    QEL_GetVersion_fn getVersion;
    QEL_SetParams_fn setParams;
    QEL_SetParent_fn setParent;
    QEL_GetNumberOfParams_fn getNumberOfParams;
    QEL_GetParamName_fn getParamName;
    QEL_GetParamType_fn getParamType;
    QEL_GetParamValue_fn getParamValue;
    QEL_SetParamValue_fn setParamValue;
    QEL_OptionsDialog_fn optionsDialog;
    QEL_Run_fn run;
    QEL_Pause_fn pause;
    QEL_Stop_fn stop;
    QEL_GetState_fn getState;
    QEL_GetDuration_fn getDuration;
    QEL_GetFrameRate_fn getFrameRate;
    QEL_GetNumberOfFrames_fn getNumberOfFrames;
    QEL_GetRemainingDuration_fn getRemainingDuration;
    QEL_GetRemainingFrames_fn getRemainingFrames;
    QEL_GetTimePerFrame_fn getTimePerFrame;
} qelExportTypes = {
    &QEL_Create,
    &QEL_Destroy,
    &QEL_GetName,
    &QEL_GetVersion,
    &QEL_SetParams,
    &QEL_SetParent,
    &QEL_GetNumberOfParams,
    &QEL_GetParamName,
    &QEL_GetParamType,
    &QEL_GetParamValue,
    &QEL_SetParamValue,
    &QEL_OptionsDialog,
    &QEL_Run,
    &QEL_Pause,
    &QEL_Stop,
    &QEL_GetState,
    &QEL_GetDuration,
    &QEL_GetFrameRate,
    &QEL_GetNumberOfFrames,
    &QEL_GetRemainingDuration,
    &QEL_GetRemainingFrames,
    &QEL_GetTimePerFrame,
};

