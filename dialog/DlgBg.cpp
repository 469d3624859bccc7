/*
 * Keeps the background page's fields in step with its controls. The mode and picture path travel
 * in DoDataExchange, while the colour is handed to its button and chooser directly.
 */
#include "dialog/DlgBg.h"

#include "dialog/Choosers.h"
#include "dialog/ControlIds.h"

namespace ids = qel::dialog::background;

CDlgBg::CDlgBg() : PropertyPage(ids::kTemplate) {}

void CDlgBg::DoDataExchange(qel::DataExchange& dx) {
    qel::DDX_Radio(dx, ids::kColorRadio, backgroundMode);
    qel::DDX_Text(dx, ids::kPicturePath, picturePath);
}

BOOL CDlgBg::OnInitDialog() {
    PropertyPage::OnInitDialog();
    qel::dialog::bindColorButton(colorButton, ids::kColorButton, hwnd(), backgroundColor);
    return TRUE;
}

bool CDlgBg::OnCommand(int id, int code) {
    static const qel::CommandEntry<CDlgBg> map[] = {
        {ids::kColorButton, BN_CLICKED, &CDlgBg::onChooseColor},
        {ids::kFileButton, BN_CLICKED, &CDlgBg::onChooseFile},
    };
    return qel::dispatchCommand(*this, map, id, code);
}

void CDlgBg::onChooseColor() {
    qel::dialog::chooseColorFor(colorButton, ids::kColorButton, hwnd(), backgroundColor);
}

void CDlgBg::onChooseFile() {
    qel::dialog::chooseFile(qel::dialog::FileFlavour::Picture, picturePath);
    // Shows the path now in picturePath; without this the control's old text would replace it at
    // the next exchange from the controls.
    UpdateData(false);
}
