/*
 * Connects a page object to the dialog window that the sheet makes for it. describe hands the
 * sheet a record carrying the object's address; on WM_INITDIALOG dialogProc stores that address in
 * the window's user data, where later messages find it and go on to the virtual handlers. Values
 * pass through UpdateData in both directions, loaded on opening and on later activations, saved
 * when the page is left. describe must come first, since filling the lists needs the template
 * language.
 */
#include "platform/PropertyPage.h"

#include <string>

#include "platform/AttachedWindow.h"
#include "platform/ModalPropertySheet.h"

namespace qel {

namespace {

// The sheet lays out its tab area in its own font, while a page keeps the font of its
// template: grow the sheet, its tab control and move its buttons until the page fits.
void fitSheetToPage(HWND page) {
    HWND sheet = GetParent(page);
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    if (!sheet || !tabs) return;
    RECT pageRect;
    GetWindowRect(page, &pageRect);
    RECT display;
    GetClientRect(tabs, &display);
    // Turns the tab control's client area into the part left for a page, which is what the page's
    // size is compared with.
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    const int dx = (pageRect.right - pageRect.left) - (display.right - display.left);
    const int dy = (pageRect.bottom - pageRect.top) - (display.bottom - display.top);
    if (dx <= 0 && dy <= 0) return;
    // Each direction only grows: a page of 400 by 180 over an area of 360 by 200 gives dx 40 and
    // dy -20, so growX is 40 and growY 0.
    const int growX = dx > 0 ? dx : 0;
    const int growY = dy > 0 ? dy : 0;

    auto grow = [](HWND window, int x, int y) {
        RECT r;
        GetWindowRect(window, &r);
        SetWindowPos(window, nullptr, 0, 0, r.right - r.left + x, r.bottom - r.top + y,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    grow(sheet, growX, growY);
    grow(tabs, growX, growY);
    const int buttons[] = {IDOK, IDCANCEL, IDHELP, 0x3021 /* Apply */};
    for (int id : buttons) {
        HWND button = GetDlgItem(sheet, id);
        if (!button) continue;
        RECT r;
        GetWindowRect(button, &r);
        // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect gave
        // screen ones.
        MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(button, nullptr, r.left + growX, r.top + growY, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

PropertyPage::~PropertyPage() {
    // A window that outlives its page object then finds no pointer, and dialogProc leaves its
    // messages to the default handling.
    if (hwnd_) SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
}

// DoDataExchange returns nothing, so a refused field is known only from dx. Before the tab is
// first opened there is no window, and the answer is false.
bool PropertyPage::UpdateData(bool save) {
    if (!hwnd_) return false;
    DataExchange dx(hwnd_, save);
    DoDataExchange(dx);
    return !dx.failed();
}

void PropertyPage::SetModified(bool changed) {
    if (!hwnd_) return;
    HWND sheet = GetParent(hwnd_);
    SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(hwnd_),
                 0);
}

bool PropertyPage::describe(PROPSHEETPAGEA& page, ModalPropertySheet& sheet) {
    HMODULE module = resourceModule();
    if (!findDialogTemplate(module, templateId_, template_)) return false;
    sheet_ = &sheet;
    page = PROPSHEETPAGEA{};
    page.dwSize = sizeof(PROPSHEETPAGEA);
    page.dwFlags = PSP_DLGINDIRECT;  // the tab caption is the template's title
    page.hInstance = module;
    page.pResource = template_.data;
    page.pfnDlgProc = &PropertyPage::dialogProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return true;
}

void PropertyPage::DoDataExchange(DataExchange&) {}

BOOL PropertyPage::OnInitDialog() {
    fillLists();
    UpdateData(false);
    return TRUE;
}

BOOL PropertyPage::OnSetActive() {
    // The first activation follows OnInitDialog, which has loaded the values already.
    if (firstActivation_)
        firstActivation_ = false;
    else
        UpdateData(false);
    return TRUE;
}

BOOL PropertyPage::OnKillActive() { return UpdateData(true) ? TRUE : FALSE; }

// Nothing is saved here: the sheet sends PSN_KILLACTIVE to the active page before PSN_APPLY, so
// OnKillActive has already saved the values.
BOOL PropertyPage::OnApply() { return TRUE; }

bool PropertyPage::OnCommand(int, int) { return false; }

void PropertyPage::fillLists() {
    const std::vector<ListDataEntry> entries =
        loadListData(resourceModule(), templateId_, template_.language);
    const UINT codePage = ansiCodePageOf(template_.language);
    for (const ListDataEntry& entry : entries) {
        HWND list = GetDlgItem(hwnd_, entry.controlId);
        if (!list) continue;
        std::wstring text;
        // MultiByteToWideChar fails on a length of zero, so an empty text skips it; an empty item
        // is still added to the list.
        if (!entry.text.empty()) {
            const int length = static_cast<int>(entry.text.size());
            const int units = MultiByteToWideChar(codePage, 0, entry.text.data(), length,
                                                  nullptr, 0);
            if (units > 0) {
                text.resize(static_cast<size_t>(units));
                MultiByteToWideChar(codePage, 0, entry.text.data(), length, &text[0], units);
            }
        }
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

INT_PTR PropertyPage::onNotify(const NMHDR& header, LPARAM lParam) {
    LONG_PTR result = 0;
    switch (header.code) {
        case PSN_SETACTIVE:
            result = OnSetActive() ? 0 : -1;
            break;
        case PSN_KILLACTIVE:
            result = OnKillActive() ? FALSE : TRUE;  // TRUE keeps the user on the page
            break;
        case PSN_APPLY: {
            // The notification's lParam is nonzero for OK and zero for Apply, and only OK may mark
            // the sheet.
            const bool ok = reinterpret_cast<const PSHNOTIFY*>(lParam)->lParam != 0;
            if (OnApply()) {
                if (ok && sheet_) sheet_->noteOkApplied();
                result = PSNRET_NOERROR;
            } else {
                result = PSNRET_INVALID_NOCHANGEPAGE;
            }
            break;
        }
        default:
            return FALSE;
    }
    // The return value only says that the message was handled; the sheet reads the answer itself
    // from DWLP_MSGRESULT.
    SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK PropertyPage::dialogProc(HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // lParam is the sheet's copy of the page record; its lParam is the page object.
        auto* record = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* page = reinterpret_cast<PropertyPage*>(record->lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
        page->hwnd_ = window;
        const BOOL result = page->OnInitDialog();
        // Runs for each page as its window is created; the sheet is never shrunk here, so pages
        // fitted earlier still have their room.
        fitSheetToPage(window);
        return result;
    }
    auto* page = reinterpret_cast<PropertyPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no page is stored yet.
    if (!page) return FALSE;
    switch (message) {
        case WM_NOTIFY:
            return page->onNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
        case WM_COMMAND:
            return page->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        case WM_DRAWITEM: {
            // Passed on to the control object attached to the item, if any.
            auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            AttachedWindow* control = AttachedWindow::fromHandle(item->hwndItem);
            if (!control) return FALSE;
            control->DrawItem(*item);
            SetWindowLongPtrA(window, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        // The last message a window gets: both links are cut, so later calls of UpdateData and
        // SetModified return without touching the dead handle.
        case WM_NCDESTROY:
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            page->hwnd_ = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace qel
