/*
 * Ties a C++ object to a dialog control by storing its pointer as a window property and replacing
 * the window procedure. Messages then reach subclassProc, which finds the object through the
 * property and forwards them to the saved procedure. The tie ends through Detach or when the
 * control is destroyed.
 */
#include "platform/AttachedWindow.h"

namespace qel {

namespace {
const char kObjectProperty[] = "QelAttachedWindow";
}

AttachedWindow::~AttachedWindow() { Detach(); }

bool AttachedWindow::SubclassDlgItem(UINT id, HWND parent) {
    HWND item = parent ? GetDlgItem(parent, static_cast<int>(id)) : nullptr;
    if (!item) return false;
    if (item == hwnd_) return true;
    if (fromHandle(item)) return false;  // another object holds it
    Detach();
    // The property goes in before the procedure, so that subclassProc finds the object from its
    // first message.
    if (!SetPropA(item, kObjectProperty, this)) return false;
    previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        item, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AttachedWindow::subclassProc)));
    hwnd_ = item;
    return true;
}

void AttachedWindow::Detach() {
    if (!hwnd_) return;
    // A window that is already gone has nothing to restore.
    if (IsWindow(hwnd_)) {
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropA(hwnd_, kObjectProperty);
    }
    hwnd_ = nullptr;
    previous_ = nullptr;
}

AttachedWindow* AttachedWindow::fromHandle(HWND window) {
    return window ? static_cast<AttachedWindow*>(GetPropA(window, kObjectProperty)) : nullptr;
}

void AttachedWindow::DrawItem(const DRAWITEMSTRUCT&) {}

LRESULT CALLBACK AttachedWindow::subclassProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    AttachedWindow* self = fromHandle(window);
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // Kept in a local because WM_NCDESTROY clears previous_ before the call below.
    WNDPROC previous = self->previous_;
    if (message == WM_NCDESTROY) {
        // The window goes away: give it its own procedure back and forget it.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropA(window, kObjectProperty);
        self->hwnd_ = nullptr;
        self->previous_ = nullptr;
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace qel
