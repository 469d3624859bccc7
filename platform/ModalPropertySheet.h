// A modal property sheet with the standard OK, Cancel and Apply buttons over pages added
// in tab order.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace qel {

class PropertyPage;

class ModalPropertySheet {
public:
    ModalPropertySheet(std::string caption, HWND parent, UINT startPage)
        : caption_(std::move(caption)), parent_(parent), startPage_(startPage) {}
    ModalPropertySheet(const ModalPropertySheet&) = delete;
    ModalPropertySheet& operator=(const ModalPropertySheet&) = delete;

    void AddPage(PropertyPage& page) { pages_.push_back(&page); }

    // Runs the sheet on the calling thread. IDOK when it was closed with OK, IDCANCEL
    // otherwise, -1 when it could not be shown.
    INT_PTR DoModal();

    // Told by a page when OK (not Apply) has gone through its apply step.
    void noteOkApplied() { okApplied_ = true; }

private:
    std::string caption_;
    HWND parent_;
    UINT startPage_;
    std::vector<PropertyPage*> pages_;
    bool okApplied_ = false;
};

}  // namespace qel
