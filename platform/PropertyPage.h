// A property page made from a dialog template of the resource module. The sheet creates
// its window when the user first opens its tab; the page then fills its lists from the
// template's list data, loads its values (OnInitDialog), loads them again whenever it
// becomes active, saves them when it is left (a refused field keeps the user on it) and
// runs OnApply for OK and Apply.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstddef>

#include "platform/DataExchange.h"
#include "platform/DialogResources.h"

namespace qel {

class ModalPropertySheet;

class PropertyPage {
public:
    explicit PropertyPage(WORD templateId) : templateId_(templateId) {}
    virtual ~PropertyPage();
    PropertyPage(const PropertyPage&) = delete;
    PropertyPage& operator=(const PropertyPage&) = delete;

    HWND hwnd() const { return hwnd_; }
    WORD templateId() const { return templateId_; }

    // Saves (true) or loads (false) all values; false when a field was refused.
    bool UpdateData(bool save = true);
    // Marks the page changed for the sheet, which enables its Apply button.
    void SetModified(bool changed = true);

    // Fills the sheet's record of this page; false when the template cannot be found.
    bool describe(PROPSHEETPAGEA& page, ModalPropertySheet& sheet);

protected:
    virtual void DoDataExchange(DataExchange& dx);
    // Fills the lists from the list data and loads the values; derived pages call it first.
    virtual BOOL OnInitDialog();
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    // A WM_COMMAND notification from control `id`; true when handled.
    virtual bool OnCommand(int id, int code);

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR onNotify(const NMHDR& header, LPARAM lParam);
    void fillLists();

    WORD templateId_;
    DialogTemplateRef template_;
    HWND hwnd_ = nullptr;
    bool firstActivation_ = true;
    ModalPropertySheet* sheet_ = nullptr;
};

// A page's message map: the command notifications it handles, one row each.
template <typename Page>
struct CommandEntry {
    int controlId;
    int code;
    void (Page::*handler)();
};

template <typename Page, size_t N>
bool dispatchCommand(Page& page, const CommandEntry<Page> (&map)[N], int id, int code) {
    for (const CommandEntry<Page>& entry : map) {
        if (entry.controlId == id && entry.code == code) {
            (page.*entry.handler)();
            return true;
        }
    }
    return false;
}

}  // namespace qel
