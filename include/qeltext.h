/*
 * qeltext.h - the interface of QelText.dll for host display applications.
 *
 * A host loads QelText.dll, creates one instance per text item with QEL_Create, gives it a
 * window (QEL_SetParent), a display size, a frame interval and a check length
 * (QEL_SetParams), sets the 28 named parameters as texts (QEL_SetParamValue) or lets the
 * user edit them (QEL_OptionsDialog), and then runs, pauses and stops it.
 *
 * Every export is a plain C function with an undecorated name and the cdecl calling
 * convention of 32-bit Windows: arguments are pushed last to first, each in one 32-bit
 * slot, and the caller removes them. Results described as a byte are 8-bit: read only the
 * low 8 bits of EAX. QEL_GetVersion returns a 16-bit value.
 *
 * Threads: call every export on one host thread. A running instance draws from a worker
 * thread of its own; QEL_Stop and QEL_Destroy return only after that worker has ended.
 *
 * QEL_SetParams, QEL_SetParent and the four parameter functions need a valid instance.
 * QEL_Destroy, QEL_Run, QEL_Pause, QEL_Stop, QEL_GetState and QEL_OptionsDialog accept a
 * null instance (nothing happens; the byte results are 0).
 */
#ifndef QELTEXT_H
#define QELTEXT_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define QEL_CALL __cdecl
#else
#define QEL_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QelInstance QelInstance; /* opaque */

/* Parameter indices; QEL_GetParamName gives the exact names ("TurnLine Mode", "Is??"). */
enum {
    QEL_PARAM_DISPLAY_TEXT_FLAG = 0,   /* int, stored only */
    QEL_PARAM_TEXT_FILE_NAME = 1,      /* path, at most 259 characters (type 1) */
    QEL_PARAM_TRANSITION_IN = 2,       /* int, effect 0..8 */
    QEL_PARAM_TURNLINE_MODE = 3,       /* int, 0 cut, 1 wrap, 2 ignore line ends */
    QEL_PARAM_FONT_NAME = 4,           /* text, at most 31 characters */
    QEL_PARAM_UNDERLINE = 5,           /* byte */
    QEL_PARAM_DELETELINE = 6,          /* byte (strike-out) */
    QEL_PARAM_IS_BOLD = 7,             /* weight in hundreds, parsed value cut to 8 bits */
    QEL_PARAM_IS_ITALIC = 8,           /* byte; the name is "Is??" */
    QEL_PARAM_TEXT_FONT_SIZE = 9,      /* int, pixels */
    QEL_PARAM_TEXT_LINE_SPACE = 10,    /* int, pixels */
    QEL_PARAM_TEXT_COLOR = 11,         /* colour 0x00BBGGRR in decimal */
    QEL_PARAM_TEXT_BG_COLOR = 12,      /* colour */
    QEL_PARAM_BG_MODE = 13,            /* int, 0 colour, 1 picture */
    QEL_PARAM_BG_COLOR = 14,           /* colour */
    QEL_PARAM_BG_FILE_NAME = 15,       /* path, at most 259 characters (type 1) */
    QEL_PARAM_DISP_TITLE_FLAG = 16,    /* int */
    QEL_PARAM_TITLE_AUTO_CENTER = 17,  /* int */
    QEL_PARAM_TITLE_STR = 18,          /* text, at most 127 characters */
    QEL_PARAM_TITLE_COLOR = 19,        /* colour */
    QEL_PARAM_TITLE_BG_COLOR = 20,     /* colour */
    QEL_PARAM_TITLE_HEIGHT = 21,       /* int, pixels */
    QEL_PARAM_TITLE_FONT_SIZE = 22,    /* int, pixels */
    QEL_PARAM_TITLE_FONT_NAME = 23,    /* text, at most 31 characters */
    QEL_PARAM_TITLE_FONT_UNDERLINE = 24, /* byte */
    QEL_PARAM_TITLE_FONT_ITALIC = 25,  /* byte */
    QEL_PARAM_TITLE_FONT_WEIGHT = 26,  /* "TitleFontlfStrikeOut": weight in hundreds */
    QEL_PARAM_DELAY = 27,              /* int, seconds a page is held */
    QEL_PARAM_COUNT = 28
};

/* Run states reported by QEL_GetState. */
enum { QEL_STATE_STOPPED = 0, QEL_STATE_PAUSED = 1, QEL_STATE_RUNNING = 2 };

/* A new instance with its defaults, or null when it cannot be allocated. */
QelInstance* QEL_CALL QEL_Create(void);
/* Ends a running playback (waiting for its worker) and frees the instance. */
void QEL_CALL QEL_Destroy(QelInstance* instance);

const char* QEL_CALL QEL_GetName(void);     /* "QelText" */
uint16_t QEL_CALL QEL_GetVersion(void);     /* 264 (0x0108) */

/* width, height and frameIntervalMs keep their low 16 bits; checkLength is module-wide
 * (how many leading bytes of the text file the ".Tim" check covers; above 1000: off).
 * The unused values are ignored. A size given while a playback runs or is paused takes
 * effect once that playback has ended; the frame interval takes effect at once. */
void QEL_CALL QEL_SetParams(QelInstance* instance, uint32_t width, uint32_t height,
                            uint32_t unused3, uint32_t unused4, uint32_t frameIntervalMs,
                            uint32_t unused6, uint32_t unused7, uint32_t unused8,
                            int32_t checkLength);
void QEL_CALL QEL_SetParent(QelInstance* instance, void* window /* HWND */);

/* Parameters. index counts with its low 8 bits: 256 is 0, 28..255 are out of range. */
uint8_t QEL_CALL QEL_GetNumberOfParams(void); /* 28 */
/* The name, or "Warning:Out of Range". Valid while the instance lives. */
const char* QEL_CALL QEL_GetParamName(QelInstance* instance, uint32_t index);
/* 1 for a file path, 0 otherwise, -1 out of range. */
int32_t QEL_CALL QEL_GetParamType(QelInstance* instance, uint32_t index);
/* The value as text, or "Warning:Out of Range!". Valid until the next call: copy it. */
const char* QEL_CALL QEL_GetParamValue(QelInstance* instance, uint32_t index);
/* 1 when stored; 0 for an index out of range, a null text, or a text longer than its
 * setting holds (nothing changes then). Numbers are decimal. */
uint8_t QEL_CALL QEL_SetParamValue(QelInstance* instance, uint32_t index, const char* text);

/* Shows the modal options sheet on the calling thread; settings change only after OK.
 * 0 for a null instance, else 1. */
uint8_t QEL_CALL QEL_OptionsDialog(QelInstance* instance);

/* Starts (from stopped) or resumes (from paused) the playback. 0 without a parent window,
 * with an empty or too large display, or when memory or a thread cannot be had. */
uint8_t QEL_CALL QEL_Run(QelInstance* instance);
uint8_t QEL_CALL QEL_Pause(QelInstance* instance);
/* Ends the playback, waits for the worker and frees the layers. */
uint8_t QEL_CALL QEL_Stop(QelInstance* instance);
uint8_t QEL_CALL QEL_GetState(QelInstance* instance);

/* The text display has no duration or frames: these six names are one function that
 * ignores its arguments and returns -1. */
int32_t QEL_CALL QEL_GetDuration(void);
int32_t QEL_CALL QEL_GetFrameRate(void);
int32_t QEL_CALL QEL_GetNumberOfFrames(void);
int32_t QEL_CALL QEL_GetRemainingDuration(void);
int32_t QEL_CALL QEL_GetRemainingFrames(void);
int32_t QEL_CALL QEL_GetTimePerFrame(void);

#ifdef __cplusplus
}
#endif

#endif /* QELTEXT_H */
