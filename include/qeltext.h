/*
 * qeltext.h - the interface of QelText.dll for host display applications.
 *
 * A host loads QelText.dll, creates one instance per text item with QEL_Create, gives it a
 * window (QEL_SetParent), a display size, a frame interval and a check length
 * (QEL_SetParams), sets the 28 named parameters as texts (QEL_SetParamValue) or lets the
 * user edit them (QEL_OptionsDialog), and then runs, pauses and stops it. The text file
 * plays only when its companion file (the file's name followed by ".Tim") holds the check
 * value of its first bytes.
 *
 * Calling convention. Every export is a plain C function with an undecorated name.
 *   32-bit DLL: cdecl - arguments are pushed last to first, each in one 32-bit slot, and
 *   the caller removes them. 64-bit DLL: the one Windows x64 convention - the first four
 *   arguments in RCX, RDX, R8 and R9 (each widened to 64 bits), the rest on the stack.
 * Results described as a byte are 8-bit: read only the low 8 bits (AL). QEL_GetVersion
 * returns a 16-bit value (AX). Both DLLs have the same 22 exports and the same limits (a
 * 32-bit read position in the text file, layers whose size fits 32 bits, 16-bit display
 * geometry), so a text plays the same way in either. A 64-bit host loads the 64-bit DLL,
 * a 32-bit host the 32-bit one: the two are not interchangeable.
 *
 * Threads.
 *   - Call the exports from the host's thread, the one that owns the parent windows, one
 *     call at a time; two calls on one instance must never overlap. QEL_GetName,
 *     QEL_GetVersion, QEL_GetNumberOfParams and the six duration functions read no
 *     instance and may be called from any thread.
 *   - A running instance draws from a worker thread of its own: QEL_Run returns at once
 *     and the worker presents the frames into the parent window. QEL_Stop and QEL_Destroy
 *     return only after that worker has ended (normally within one 10 ms tick; they wait
 *     as long as a tick takes).
 *   - The worker never sends messages to the host's windows, so a host thread blocked in
 *     QEL_Stop cannot deadlock with it; but do not call QEL_Stop or QEL_Destroy from
 *     DllMain or while holding the loader lock, since they wait for a thread.
 *   - Destroy every instance before unloading the DLL (FreeLibrary).
 *
 * The window must outlive the playback. The worker draws into the parent window until
 * QEL_Stop (or QEL_Destroy) has returned or the playback has ended by itself (QEL_GetState
 * reads 0): call QEL_Stop before destroying that window, for example on WM_CLOSE. This
 * holds for a window replaced through QEL_SetParent during a playback as well: a frame
 * under way may still go to the old one.
 *
 * When settings take effect. The host may change any setting at any time, also while a
 * playback runs; each kind takes effect at its own point:
 *   - at once (the next transition step or tick): the frame interval (QEL_SetParams),
 *     the parent window (QEL_SetParent), "Transition In" and "Delay";
 *   - with the next page: "TurnLine Mode", "TextLineSpace", the title band ("DispTitleFlag",
 *     "TitleStr", "TitleHeight", the title font, size and colours, "TitleAutoCenter");
 *   - at the next start from the stopped state (QEL_Run after QEL_Stop, after a playback
 *     that ended by itself, or on a new instance): the display size (QEL_SetParams),
 *     the check length (QEL_SetParams), the text font, size and colours (control lines in
 *     the text change them from there), and the background ("BgMode", "BgColor",
 *     "BgFileName");
 *   - "Text File Name": checked against its companion file at the start; the following
 *     pages are read from the named file, so change it only while the instance is
 *     stopped. "Display Text Flag" is stored only.
 * The options dialog changes the settings only when the user confirms with OK, and then
 * as if the host had set them.
 *
 * Run states (QEL_GetState): 0 stopped, 1 paused, 2 running. A playback that ended by itself
 * - the text exhausted, the companion check failed, the file missing or a failure inside
 * the playback - reads 0 like a stopped one; its last frame stays on the window and its
 * memory stays held until QEL_Stop, the next QEL_Run (which starts the text from its
 * beginning) or QEL_Destroy. Failures inside a playback are never reported as results: the
 * state falls to 0, and an internal failure writes a line to the log file "VudText.log"
 * (in the process's current directory as it was when the last instance was created).
 *
 * Returned strings. QEL_GetName returns a constant that lives as long as the DLL is
 * loaded. QEL_GetParamName returns a text owned by the instance, valid until QEL_Destroy.
 * QEL_GetParamValue returns the instance's one value buffer, valid until the next
 * QEL_GetParamValue on that instance or QEL_Destroy: copy it. The host never frees any of
 * them. Texts given to QEL_SetParamValue are copied; the host keeps ownership.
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
    QEL_PARAM_TURNLINE_MODE = 3,       /* int, 0 cut, 1 wrap, 2 ignore line ends, 3 word wrap,
                                          4 word wrap ignoring line ends */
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

/* A new instance with its defaults, or null when it cannot be allocated. The host owns it
 * until QEL_Destroy. */
QelInstance* QEL_CALL QEL_Create(void);
/* Ends a running playback (waiting for its worker) and frees the instance; the pointer and
 * every text it returned are invalid afterwards. */
void QEL_CALL QEL_Destroy(QelInstance* instance);

const char* QEL_CALL QEL_GetName(void);     /* "QelText" */
uint16_t QEL_CALL QEL_GetVersion(void);     /* 264 (0x0108): major 1, minor 08 */

/* width, height and frameIntervalMs keep their low 16 bits; checkLength is module-wide,
 * shared by all instances, the last call wins (how many leading bytes of the text file
 * the ".Tim" check covers; above 1000: off). The unused values are ignored. A size given
 * while a playback runs or is paused takes effect once that playback has ended, the check
 * length at the next start; the frame interval takes effect at once. */
void QEL_CALL QEL_SetParams(QelInstance* instance, uint32_t width, uint32_t height,
                            uint32_t unused3, uint32_t unused4, uint32_t frameIntervalMs,
                            uint32_t unused6, uint32_t unused7, uint32_t unused8,
                            int32_t checkLength);
/* The window the frames are drawn into, at (0, 0) of its client area; it must outlive the
 * playback (see above). Needed before QEL_Run. */
void QEL_CALL QEL_SetParent(QelInstance* instance, void* window /* HWND */);

/* Parameters. index counts with its low 8 bits: 256 is 0, 28..255 are out of range. */
uint8_t QEL_CALL QEL_GetNumberOfParams(void); /* 28 */
/* The name, or "Warning:Out of Range". Owned by the instance, valid until QEL_Destroy. */
const char* QEL_CALL QEL_GetParamName(QelInstance* instance, uint32_t index);
/* 1 for a file path, 0 otherwise, -1 out of range. */
int32_t QEL_CALL QEL_GetParamType(QelInstance* instance, uint32_t index);
/* The value as text, or "Warning:Out of Range!". The instance's one buffer, valid until
 * the next QEL_GetParamValue on this instance: copy it. */
const char* QEL_CALL QEL_GetParamValue(QelInstance* instance, uint32_t index);
/* 1 when stored; 0 for an index out of range, a null text, or a text longer than its
 * setting holds (nothing changes then). Numbers are decimal. The text is copied. */
uint8_t QEL_CALL QEL_SetParamValue(QelInstance* instance, uint32_t index, const char* text);

/* Shows the modal options sheet on the calling thread and returns when the user closes it;
 * the sheet has no owner window, so the host's windows stay enabled. Settings change only
 * after OK. 0 for a null instance, else 1 (confirmed or cancelled alike). */
uint8_t QEL_CALL QEL_OptionsDialog(QelInstance* instance);

/* Starts (from stopped) or resumes (from paused) the playback; on a running one, nothing.
 * 1 when started, resumed or already running: whether the text then plays shows in
 * QEL_GetState (it falls to 0 when the companion check fails). 0 without a parent window,
 * with an empty or too large display (width x height x 4 must fit 32 bits), or when
 * memory or a thread cannot be had; the state is 0 then. A start from stopped reads the
 * text from its beginning. */
uint8_t QEL_CALL QEL_Run(QelInstance* instance);
/* Pauses a running playback: its worker idles from its next tick and presents nothing;
 * QEL_Run resumes it. A stopped instance stays stopped. 1, or 0 for a null instance. */
uint8_t QEL_CALL QEL_Pause(QelInstance* instance);
/* Ends the playback, waits for the worker to end and frees the layers; the window is free
 * once it returns. 1 (also on a stopped instance), or 0 for a null instance. */
uint8_t QEL_CALL QEL_Stop(QelInstance* instance);
/* QEL_STATE_STOPPED (0, also after a playback that ended by itself), QEL_STATE_PAUSED (1)
 * or QEL_STATE_RUNNING (2); 0 for a null instance. */
uint8_t QEL_CALL QEL_GetState(QelInstance* instance);

/* The text display has no duration or frames: these six names are one function that
 * ignores its arguments and returns -1. */
int32_t QEL_CALL QEL_GetDuration(void);
int32_t QEL_CALL QEL_GetFrameRate(void);
int32_t QEL_CALL QEL_GetNumberOfFrames(void);
int32_t QEL_CALL QEL_GetRemainingDuration(void);
int32_t QEL_CALL QEL_GetRemainingFrames(void);
int32_t QEL_CALL QEL_GetTimePerFrame(void);

/* Function-pointer types, one for each export and named after it, for hosts that load the
 * DLL themselves (LoadLibrary) and look the names up (GetProcAddress) instead of linking
 * against an import library. Each has the calling convention of the declaration above.
 *
 *   HMODULE dll = LoadLibraryA("QelText.dll");
 *   QEL_Create_fn create = (QEL_Create_fn)(void (*)(void))GetProcAddress(dll, "QEL_Create");
 *
 * Check every pointer for null before the first call (a DLL that is not QelText.dll, or of
 * the other architecture, does not load or lacks the names). The cast through
 * void (*)(void) keeps -Wcast-function-type quiet. */
typedef QelInstance* (QEL_CALL *QEL_Create_fn)(void);
typedef void (QEL_CALL *QEL_Destroy_fn)(QelInstance* instance);
typedef const char* (QEL_CALL *QEL_GetName_fn)(void);
typedef uint16_t (QEL_CALL *QEL_GetVersion_fn)(void);
typedef void (QEL_CALL *QEL_SetParams_fn)(QelInstance* instance, uint32_t width, uint32_t height,
                                          uint32_t unused3, uint32_t unused4,
                                          uint32_t frameIntervalMs, uint32_t unused6,
                                          uint32_t unused7, uint32_t unused8, int32_t checkLength);
typedef void (QEL_CALL *QEL_SetParent_fn)(QelInstance* instance, void* window);
typedef uint8_t (QEL_CALL *QEL_GetNumberOfParams_fn)(void);
typedef const char* (QEL_CALL *QEL_GetParamName_fn)(QelInstance* instance, uint32_t index);
typedef int32_t (QEL_CALL *QEL_GetParamType_fn)(QelInstance* instance, uint32_t index);
typedef const char* (QEL_CALL *QEL_GetParamValue_fn)(QelInstance* instance, uint32_t index);
typedef uint8_t (QEL_CALL *QEL_SetParamValue_fn)(QelInstance* instance, uint32_t index,
                                                 const char* text);
typedef uint8_t (QEL_CALL *QEL_OptionsDialog_fn)(QelInstance* instance);
typedef uint8_t (QEL_CALL *QEL_Run_fn)(QelInstance* instance);
typedef uint8_t (QEL_CALL *QEL_Pause_fn)(QelInstance* instance);
typedef uint8_t (QEL_CALL *QEL_Stop_fn)(QelInstance* instance);
typedef uint8_t (QEL_CALL *QEL_GetState_fn)(QelInstance* instance);
typedef int32_t (QEL_CALL *QEL_GetDuration_fn)(void);
typedef int32_t (QEL_CALL *QEL_GetFrameRate_fn)(void);
typedef int32_t (QEL_CALL *QEL_GetNumberOfFrames_fn)(void);
typedef int32_t (QEL_CALL *QEL_GetRemainingDuration_fn)(void);
typedef int32_t (QEL_CALL *QEL_GetRemainingFrames_fn)(void);
typedef int32_t (QEL_CALL *QEL_GetTimePerFrame_fn)(void);

#ifdef __cplusplus
}
#endif

#endif /* QELTEXT_H */
