// Control objects that the pages' data exchange attaches to dialog items: they keep the
// item's window and wrap the few messages the pages send.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace qel {

class ControlHandle {
public:
    HWND hwnd() const { return hwnd_; }
    bool attached() const { return hwnd_ != nullptr; }
    void attach(HWND window) { hwnd_ = window; }

private:
    HWND hwnd_ = nullptr;
};

class ComboBoxControl : public ControlHandle {
public:
    // -1 clears the selection and the edit field; an index without entry does the same.
    void SetCurSel(int index) const { SendMessageA(hwnd(), CB_SETCURSEL, index, 0); }
    // The selected entry's index, -1 for none.
    int GetCurSel() const { return static_cast<int>(SendMessageA(hwnd(), CB_GETCURSEL, 0, 0)); }
};

class UpDownControl : public ControlHandle {
public:
    void SetRange(short lower, short upper) const {
        SendMessageA(hwnd(), UDM_SETRANGE, 0, MAKELPARAM(upper, lower));
    }
    void SetBuddy(HWND buddy) const {
        SendMessageA(hwnd(), UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    }
};

}  // namespace qel
