// A C++ object attached to a control of a dialog by subclassing it, so that the dialog can
// find the object from the control's window (owner-draw requests are passed on to it).
#pragma once

#include <windows.h>

namespace qel {

class AttachedWindow {
public:
    AttachedWindow() = default;
    virtual ~AttachedWindow();
    AttachedWindow(const AttachedWindow&) = delete;
    AttachedWindow& operator=(const AttachedWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

    // Attaches to the item `id` of `parent`. False when there is no such item. Attaching
    // again to the window already attached changes nothing; another window replaces it.
    bool SubclassDlgItem(UINT id, HWND parent);
    void Detach();

    // The object attached to `window`, or null.
    static AttachedWindow* fromHandle(HWND window);

    // Owner-draw request passed on by the parent dialog.
    virtual void DrawItem(const DRAWITEMSTRUCT& item);

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam);

    HWND hwnd_ = nullptr;
    WNDPROC previous_ = nullptr;
};

}  // namespace qel
