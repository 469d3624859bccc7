/*
 * Runs the title page, exchanging its text, numbers and flags through DoDataExchange. The font
 * record and colour have no exchange entry: choosers change them, and fontName is the visible
 * trace of the font.
 */
#include "dialog/DlgTitle.h"

#include "dialog/Choosers.h"
#include "dialog/ControlIds.h"

namespace ids = qel::dialog::title;
using qel::DDX_Check;
using qel::DDX_Control;
using qel::DDX_Text;

CDlgTitle::CDlgTitle() : PropertyPage(ids::kTemplate) {}

void CDlgTitle::DoDataExchange(qel::DataExchange& dx) {
    DDX_Control(dx, ids::kFontHeightSpin, fontHeightSpin);
    DDX_Text(dx, ids::kFontName, fontName);
    DDX_Text(dx, ids::kTitleText, titleText);
    DDX_Text(dx, ids::kTitleHeight, titleHeight);
    DDX_Check(dx, ids::kDisplayFlag, displayFlag);
    DDX_Check(dx, ids::kAutoCenter, autoCenterFlag);
    DDX_Text(dx, ids::kFontHeight, fontHeight);
}

BOOL CDlgTitle::OnInitDialog() {
    PropertyPage::OnInitDialog();
    // The limit applies to what the user types or pastes; Windows does not cut text that a program
    // sets.
    SendDlgItemMessageA(hwnd(), ids::kTitleText, EM_LIMITTEXT, kTitleLimit, 0);
    qel::dialog::bindColorButton(colorButton, ids::kColorButton, hwnd(), titleColor);
    // Derived after the base call, so the UpdateData below is needed to show it.
    fontName = qel::dialog::faceNameOf(font);
    fontHeightSpin.SetRange(0, 128);
    fontHeightSpin.SetBuddy(GetDlgItem(hwnd(), ids::kFontHeight));
    UpdateData(false);
    return TRUE;
}

bool CDlgTitle::OnCommand(int id, int code) {
    static const qel::CommandEntry<CDlgTitle> map[] = {
        {ids::kFontButton, BN_CLICKED, &CDlgTitle::onChooseFont},
        {ids::kColorButton, BN_CLICKED, &CDlgTitle::onChooseColor},
    };
    return qel::dispatchCommand(*this, map, id, code);
}

void CDlgTitle::onChooseFont() {
    qel::dialog::chooseFont(font, fontName);
    UpdateData(false);
}

void CDlgTitle::onChooseColor() {
    qel::dialog::chooseColorFor(colorButton, ids::kColorButton, hwnd(), titleColor);
}
