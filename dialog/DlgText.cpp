/*
 * Moves the text settings between the page's fields and its controls. Texts, numbers and the
 * display flag go through DoDataExchange in both directions; the two lists are set in OnInitDialog
 * and read back in OnApply, and the colour goes through its button. The button handlers change a
 * field first and then refresh what is shown.
 */
#include "dialog/DlgText.h"

#include "dialog/Choosers.h"
#include "dialog/ControlIds.h"

namespace ids = qel::dialog::text;
using qel::DDX_Check;
using qel::DDX_Control;
using qel::DDX_Text;

CDlgText::CDlgText() : PropertyPage(ids::kTemplate) {}

void CDlgText::DoDataExchange(qel::DataExchange& dx) {
    DDX_Control(dx, ids::kDelaySpin, delaySpin);
    DDX_Control(dx, ids::kTextHeightSpin, textHeightSpin);
    DDX_Control(dx, ids::kLineSpaceSpin, lineSpaceSpin);
    DDX_Control(dx, ids::kLineModeList, lineModeList);
    DDX_Control(dx, ids::kTransitionList, transitionList);
    DDX_Check(dx, ids::kDisplayFlag, displayFlag);
    DDX_Text(dx, ids::kFilePath, textFilePath);
    DDX_Text(dx, ids::kFontName, fontName);
    DDX_Text(dx, ids::kTextHeight, textHeight);
    DDX_Text(dx, ids::kLineSpace, lineSpace);
    DDX_Text(dx, ids::kDelay, delay);
}

BOOL CDlgText::OnInitDialog() {
    // Comes first because the lists and spins used below have to be attached to their controls by
    // DoDataExchange.
    PropertyPage::OnInitDialog();
    transitionList.SetCurSel(transition);
    lineModeList.SetCurSel(lineMode);
    qel::dialog::bindColorButton(colorButton, ids::kColorButton, hwnd(), textColor);
    fontName = qel::dialog::faceNameOf(font);
    lineSpaceSpin.SetRange(0, 99);
    lineSpaceSpin.SetBuddy(GetDlgItem(hwnd(), ids::kLineSpace));
    textHeightSpin.SetRange(0, 128);
    textHeightSpin.SetBuddy(GetDlgItem(hwnd(), ids::kTextHeight));
    delaySpin.SetRange(0, 99);
    delaySpin.SetBuddy(GetDlgItem(hwnd(), ids::kDelay));
    // A second exchange towards the controls, since fontName was derived from font after the base
    // class had set up the page.
    UpdateData(false);
    return TRUE;
}

BOOL CDlgText::OnApply() {
    // The lists are not exchanged: their selections are read here. A list without a
    // selection (its entries do not show the value, and the user picked none) keeps the value.
    const int pickedTransition = transitionList.GetCurSel();
    // Index 0 is a valid entry, so the test is for a negative result, which is what a combo box
    // reports when nothing is selected.
    if (pickedTransition >= 0) transition = pickedTransition;
    const int pickedLineMode = lineModeList.GetCurSel();
    if (pickedLineMode >= 0) lineMode = pickedLineMode;
    return TRUE;
}

bool CDlgText::OnCommand(int id, int code) {
    static const qel::CommandEntry<CDlgText> map[] = {
        {ids::kTransitionList, CBN_SELCHANGE, &CDlgText::onTransitionChanged},
        {ids::kFileButton, BN_CLICKED, &CDlgText::onChooseFile},
        {ids::kColorButton, BN_CLICKED, &CDlgText::onChooseColor},
        {ids::kFontButton, BN_CLICKED, &CDlgText::onChooseFont},
    };
    return qel::dispatchCommand(*this, map, id, code);
}

// Marks the page as changed and leaves transition alone; OnApply reads the new selection.
void CDlgText::onTransitionChanged() { SetModified(true); }

void CDlgText::onChooseFile() {
    qel::dialog::chooseFile(qel::dialog::FileFlavour::Text, textFilePath);
    UpdateData(false);
}

void CDlgText::onChooseColor() {
    qel::dialog::chooseColorFor(colorButton, ids::kColorButton, hwnd(), textColor);
}

void CDlgText::onChooseFont() {
    // The record and its displayed name are passed together so that fontName keeps matching font.
    qel::dialog::chooseFont(font, fontName);
    UpdateData(false);
}
