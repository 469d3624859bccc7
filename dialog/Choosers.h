// The choosers the option pages open: colour, font and file. Each shows its dialog owned
// by the calling thread's active window (the sheet) and reports whether it ended with OK.
#pragma once

#include <windows.h>

#include <string>

#include "platform/ColorButton.h"

namespace qel::dialog {

// The look every page gives its colour button.
constexpr COLORREF kCaptionColor = RGB(255, 255, 255);
constexpr COLORREF kDisabledCaptionColor = RGB(128, 0, 0);
constexpr int32_t kBevelWidth = 2;

// Binds `button` to item `id` of `page`, showing `color`.
BOOL bindColorButton(CColorButton& button, int id, HWND page, COLORREF color);

// The colour dialog, fully open, starting at `color`; on OK `color` becomes the choice.
// Whatever the outcome the button is bound again with the page's colour and the whole
// page repaints. No control is read or written: typed text elsewhere stays.
void chooseColorFor(CColorButton& button, int id, HWND page, COLORREF& color);

// The font dialog (screen fonts, effects) starting from `font`; on OK the dialog's record
// replaces `font` whole and `faceName` becomes its face name.
bool chooseFont(LOGFONTA& font, std::string& faceName);

enum class FileFlavour { Text, Picture };

// The file-open dialog seeded with `path`; on OK `path` becomes the chosen full path
// (at most 259 characters).
bool chooseFile(FileFlavour flavour, std::string& path);

// The face name of a font record as text; the record's array need not hold a zero.
std::string faceNameOf(const LOGFONTA& font);

}  // namespace qel::dialog
