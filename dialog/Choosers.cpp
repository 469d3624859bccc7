/*
 * Wraps the common dialogs so that an option page passes in its current value and gets it changed
 * only on OK. The font and file choosers work on local copies and return false on cancel or error,
 * leaving the caller's value alone. The colour chooser returns nothing and rebinds the page's
 * button in either case. The custom colours are shared by all openings in the process.
 */
#include "dialog/Choosers.h"

#include <commdlg.h>

#include <cstring>

namespace qel::dialog {

namespace {

// Counts the closing zero, which leaves 259 characters for the path.
constexpr size_t kPathBuffer = 260;
constexpr size_t kFileTitleBuffer = 100;

// The custom colours of the colour dialog: the process's, all white at first and kept
// from one opening to the next.
COLORREF customColors[16] = {
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
};

// Filter pairs end with an empty pair; string literals hold the inner zeros.
const char kTextFilter[] = "Text files *.txt\0 *.txt\0AllFile *.*\0*.*\0";
const char kPictureFilter[] = "Bmp files *.bmp\0 *.bmp\0AllFile *.*\0*.*\0";

}  // namespace

BOOL bindColorButton(CColorButton& button, int id, HWND page, COLORREF color) {
    return button.BindToItem(static_cast<UINT>(id), page, color, kCaptionColor,
                             kDisabledCaptionColor, kBevelWidth);
}

void chooseColorFor(CColorButton& button, int id, HWND page, COLORREF& color) {
    CHOOSECOLORA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.rgbResult = color;
    dialog.lpCustColors = customColors;
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    // After a cancel, color still holds the old value, and the binding below shows that again.
    if (ChooseColorA(&dialog)) color = dialog.rgbResult;
    bindColorButton(button, id, page, color);
    InvalidateRect(page, nullptr, TRUE);
}

std::string faceNameOf(const LOGFONTA& font) {
    // A face name that fills the whole array has no closing zero, so the length is bounded by the
    // array's size.
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
}

bool chooseFont(LOGFONTA& font, std::string& faceName) {
    LOGFONTA chosen = font;
    CHOOSEFONTA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpLogFont = &chosen;
    // CF_INITTOLOGFONTSTRUCT makes the dialog open on the font already copied into chosen.
    dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    dialog.rgbColors = RGB(0, 0, 0);
    if (!ChooseFontA(&dialog)) return false;
    font = chosen;
    faceName = faceNameOf(font);
    return true;
}

bool chooseFile(FileFlavour flavour, std::string& path) {
    char file[kPathBuffer] = {};
    // strncpy writes no zero when it cuts a long path; the zeroed array's last byte, never
    // overwritten here, ends the string.
    std::strncpy(file, path.c_str(), kPathBuffer - 1);
    char fileTitle[kFileTitleBuffer] = {};

    const bool text = flavour == FileFlavour::Text;
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetActiveWindow();
    dialog.lpstrFilter = text ? kTextFilter : kPictureFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = kPathBuffer;
    dialog.lpstrFileTitle = fileTitle;
    dialog.nMaxFileTitle = kFileTitleBuffer - 1;
    dialog.lpstrInitialDir = nullptr;
    dialog.lpstrTitle = text ? "Get Text File" : "Get Bmp File";
    dialog.Flags = OFN_FILEMUSTEXIST;
    // Appended by the dialog when the user types a name without an extension.
    dialog.lpstrDefExt = text ? "txt" : "bmp";
    if (!GetOpenFileNameA(&dialog)) return false;
    path.assign(file, strnlen(file, kPathBuffer - 1));
    return true;
}

}  // namespace qel::dialog
