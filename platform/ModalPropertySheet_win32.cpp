/*
 * Runs the sheet: has each page fill its record, hands the records to the system and tells how the
 * sheet was closed from the flag that pages set through noteOkApplied during the call.
 */
#include "platform/ModalPropertySheet.h"

#include <commctrl.h>
#include <prsht.h>

#include "platform/DialogResources.h"
#include "platform/PropertyPage.h"

namespace qel {

INT_PTR ModalPropertySheet::DoModal() {
    INITCOMMONCONTROLSEX classes{};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_UPDOWN_CLASS | ICC_TAB_CLASSES;
    InitCommonControlsEx(&classes);

    std::vector<PROPSHEETPAGEA> records(pages_.size());
    for (size_t i = 0; i < pages_.size(); ++i)
        if (!pages_[i]->describe(records[i], *this)) return -1;

    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = parent_;
    header.hInstance = resourceModule();
    header.pszCaption = caption_.c_str();
    header.nPages = static_cast<UINT>(records.size());
    header.nStartPage = startPage_;
    header.ppsp = records.data();

    // Cleared on each run, so an OK from an earlier run cannot turn a later Cancel into IDOK.
    okApplied_ = false;
    const INT_PTR result = PropertySheetA(&header);
    if (result < 0) return -1;
    return okApplied_ ? IDOK : IDCANCEL;
}

}  // namespace qel
