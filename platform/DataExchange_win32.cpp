/*
 * Moves values between an option page and its dialog items, in the direction the DataExchange
 * object was built with. Each routine first checks active(), then finds its item by id, and leaves
 * the value alone when the item does not exist. Only the integer field can refuse its content:
 * refuseInteger marks the pass as failed, which turns the routines that follow into no-ops.
 */
#include "platform/DataExchange.h"

#include <cstdio>

#include "platform/DialogInteger.h"
#include "platform/DialogResources.h"

namespace qel {

namespace {

std::string windowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) return std::string();
    // One extra character makes room for the terminating zero. The reported length can exceed the
    // real one, so the text is cut to what was actually copied.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int got = GetWindowTextA(window, &text[0], length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

bool isRadioButton(HWND window) {
    return (SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

}  // namespace

void DataExchange::refuseInteger(HWND field) {
    // Set before the message box opens, because the box runs its own message loop and the pass
    // must already count as failed by then.
    failed_ = true;
    // The prompt is owned by the top-level window around the page and borrows its title.
    HWND owner = GetAncestor(dialog_, GA_ROOT);
    wchar_t caption[256] = {};
    if (owner) GetWindowTextW(owner, caption, 256);
    const std::wstring prompt = loadModuleString(resourceModule(), kIntegerPromptId);
    MessageBoxW(owner, prompt.c_str(), caption, MB_OK | MB_ICONEXCLAMATION);
    if (field) {
        // Done after the box has closed, since closing it moves the focus again.
        SetFocus(field);
        SendMessageA(field, EM_SETSEL, 0, -1);
    }
}

void DDX_Control(DataExchange& dx, int id, ControlHandle& control) {
    if (!dx.active() || control.attached()) return;
    // A missing item leaves the control unattached, so the next pass looks for it again.
    control.attach(GetDlgItem(dx.dialog(), id));
}

void DDX_Check(DataExchange& dx, int id, int32_t& value) {
    if (!dx.active()) return;
    HWND box = GetDlgItem(dx.dialog(), id);
    if (!box) return;
    if (dx.saving()) {
        value = static_cast<int32_t>(SendMessageA(box, BM_GETCHECK, 0, 0));
    } else {
        // The correction is written back to the caller's value, not just shown.
        if (value < 0 || value > 2) value = 0;
        SendMessageA(box, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(DataExchange& dx, int firstId, int32_t& value) {
    if (!dx.active()) return;
    HWND button = GetDlgItem(dx.dialog(), firstId);
    if (!button) return;
    // Stays -1 unless a ticked button is met. With the second of three buttons ticked, the walk
    // stores position 1.
    if (dx.saving()) value = -1;
    // The group runs from its first button up to the next control that starts a group.
    for (int32_t position = 0; button && isRadioButton(button); ++position) {
        if (dx.saving()) {
            if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = position;
        } else {
            SendMessageA(button, BM_SETCHECK, position == value ? BST_CHECKED : BST_UNCHECKED,
                         0);
        }
        button = GetWindow(button, GW_HWNDNEXT);
        // Tested after stepping on, so the WS_GROUP style of the first button itself does not end
        // the walk.
        if (button && (GetWindowLongA(button, GWL_STYLE) & WS_GROUP)) break;
    }
}

void DDX_Text(DataExchange& dx, int id, std::string& value) {
    if (!dx.active()) return;
    HWND field = GetDlgItem(dx.dialog(), id);
    if (!field) return;
    if (dx.saving())
        value = windowText(field);
    else
        SetWindowTextA(field, value.c_str());
}

void DDX_Text(DataExchange& dx, int id, int32_t& value) {
    if (!dx.active()) return;
    HWND field = GetDlgItem(dx.dialog(), id);
    if (!field) return;
    if (dx.saving()) {
        int32_t read = 0;
        if (readDialogInteger(windowText(field).c_str(), read))
            value = read;
        else
            dx.refuseInteger(field);
    } else {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        SetWindowTextA(field, text);
    }
}

}  // namespace qel
