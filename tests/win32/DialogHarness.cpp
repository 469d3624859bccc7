/*
 * Works the DLL's modal option sheet from a second thread. runSheet opens the sheet on the calling
 * thread, which stays blocked in it, while a driver thread finds the window by its title and hands
 * the script a SheetDriver. Fields are read and set with sent messages, so the result is there on
 * return; actions that may open another modal window are posted, since a sent one would hold the
 * driver until that window closed. Whatever takes effect later is awaited by polling through
 * waitFor. The free functions at the end read texts and list entries and save pictures of windows.
 */
#include "tests/win32/DialogHarness.h"

#include <thread>
#include <vector>

namespace qel::test {

namespace {

// FindWindowA compares the whole title, so this has to stay equal to the sheet's caption.
constexpr const char* kCaption = "Text Plugin edit";

// Carries the owner into the enumeration callback and the match back out through its one LPARAM.
struct OwnedSearch {
    HWND owner;
    HWND found;
};

// Accepts a visible window owned directly by the sheet and stops at the first one, leaving found
// null when there is none.
BOOL CALLBACK findOwned(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<OwnedSearch*>(lParam);
    if (window != search->owner && GetWindow(window, GW_OWNER) == search->owner &&
        IsWindowVisible(window)) {
        char cls[16] = {};
        GetClassNameA(window, cls, sizeof cls);
        // #32770 is the system's class for dialog boxes, message boxes included. A longer class
        // name is cut to 15 characters by the buffer and still cannot equal it.
        if (std::string(cls) == "#32770") {
            search->found = window;
            return FALSE;
        }
    }
    return TRUE;
}

// Takes the first static control that has text. A message box's icon is a static control too, but
// an empty one, so it is passed over.
BOOL CALLBACK findStaticText(HWND window, LPARAM lParam) {
    auto* text = reinterpret_cast<std::wstring*>(lParam);
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0) {
        std::wstring t = windowTextW(window);
        if (!t.empty()) {
            *text = t;
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

OptionsDll::OptionsDll() = default;
OptionsDll::~OptionsDll() = default;
QelInstance* OptionsDll::create() const { return library_.create(); }
void OptionsDll::destroy(QelInstance* instance) const { library_.destroy(instance); }
uint8_t OptionsDll::optionsDialog(QelInstance* instance) const {
    return library_.optionsDialog(instance);
}
// True only when the DLL answers exactly 1.
bool OptionsDll::set(QelInstance* instance, int index, const std::string& text) const {
    return library_.setParamValue(instance, static_cast<uint32_t>(index), text.c_str()) == 1;
}
std::string OptionsDll::get(QelInstance* instance, int index) const {
    return library_.getParamValue(instance, static_cast<uint32_t>(index));
}

// Tests the condition before looking at the clock, so it runs at least once even with a time-out
// of 0. The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
// 32 ms.
bool waitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(10);
    }
    return true;
}

// Asked afresh on every call, because changing the tab changes the current page.
HWND SheetDriver::page() const {
    return reinterpret_cast<HWND>(SendMessageA(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
}

int SheetDriver::currentTab() const {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet_, PSM_GETTABCONTROL, 0, 0));
    return static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
}

// The tab control writes through the pointer inside tab, which works because the sheet runs in
// this process. Captions are cut at 63 characters.
std::wstring SheetDriver::tabCaption(int index) const {
    HWND tabs = reinterpret_cast<HWND>(SendMessageA(sheet_, PSM_GETTABCONTROL, 0, 0));
    wchar_t text[64] = {};
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = text;
    tab.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
    return text;
}

bool SheetDriver::selectTab(int index) {
    PostMessageA(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Either the page shows, or a refusal keeps the old one (and may show a message box).
    return waitFor([&] { return currentTab() == index && page() && IsWindowVisible(page()); },
                   1500);
}

void SheetDriver::setText(int id, const std::string& text) const {
    SendMessageA(item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string SheetDriver::text(int id) const {
    // Holds 1023 characters and the terminator; longer text comes back cut.
    char buffer[1024] = {};
    SendMessageA(item(id), WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

void SheetDriver::setCheck(int id, bool ticked) const {
    // BM_SETCHECK does not send the page a BN_CLICKED, so the page learns of the new state only
    // when it reads the box.
    SendMessageA(item(id), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool SheetDriver::checked(int id) const {
    return SendMessageA(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SheetDriver::click(int id) const {
    // Sends the page what the button would send when clicked, but posted: the handler may open a
    // chooser, and the driver must be free to answer it.
    PostMessageA(page(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(item(id)));
}

void SheetDriver::selectListEntry(int id, int index) const {
    SendMessageA(item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL tells nobody; the user's pick sends CBN_SELCHANGE.
    PostMessageA(page(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(item(id)));
}

void SheetDriver::press(int button) const {
    // Posted for the same reason, as pressing OK can save the page and bring up a message box.
    PostMessageA(sheet_, PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
}

bool SheetDriver::applyEnabled() const {
    return IsWindowEnabled(GetDlgItem(sheet_, 0x3021 /* the Apply button */)) != 0;
}

HWND SheetDriver::waitForOwnedDialog(DWORD timeoutMs) const {
    OwnedSearch search{sheet_, nullptr};
    // A dialog the sheet opens lives on the sheet's own thread, so only that thread's windows are
    // searched. The result is null when none appears in time.
    const DWORD thread = GetWindowThreadProcessId(sheet_, nullptr);
    waitFor(
        [&] {
            EnumThreadWindows(thread, findOwned, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    return search.found;
}

bool SheetDriver::waitGone(HWND dialog, DWORD timeoutMs) const {
    // A hidden window counts as gone, since it can vanish from the screen before it is destroyed.
    return waitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, timeoutMs);
}

// Returns the DLL's own result for the dialog. The script runs on the driver thread, so its
// assertions leave the script but not the test that called runSheet.
uint8_t runSheet(const OptionsDll& dll, QelInstance* instance,
                 const std::function<void(SheetDriver&)>& script) {
    std::thread driver([&] {
        HWND sheet = nullptr;
        // Waits for a current page as well as a visible sheet, because the script's first call may
        // already need page().
        waitFor([&] {
            sheet = FindWindowA(nullptr, kCaption);
            return sheet && IsWindowVisible(sheet) &&
                   SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
        });
        if (!sheet) return;
        SheetDriver driverOf(sheet);
        script(driverOf);
        // A script that left the sheet open: close whatever it opened, then the sheet.
        if (!waitFor([&] { return !IsWindow(sheet); }, 2000)) {
            // One round may not be enough, as a cancelled box can reveal another window or the
            // sheet may still be busy. Each round cancels one owned dialog and then the sheet, up
            // to five times.
            for (int i = 0; i < 5 && IsWindow(sheet); ++i) {
                if (HWND owned = driverOf.waitForOwnedDialog(200))
                    PostMessageA(owned, WM_COMMAND, IDCANCEL, 0);
                driverOf.press(PSBTN_CANCEL);
                waitFor([&] { return !IsWindow(sheet); }, 1000);
            }
        }
    });
    const uint8_t result = dll.optionsDialog(instance);
    // The driver holds references to this function's arguments, so it has to finish before they go
    // out of scope.
    driver.join();
    return result;
}

std::wstring windowTextW(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Empty when the box has no static control with text.
std::wstring messageBoxText(HWND box) {
    std::wstring text;
    EnumChildWindows(box, findStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

int comboCount(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0)); }

std::wstring comboEntry(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // The combo box answers an index outside the list with CB_ERR, which is negative; the marker
    // text keeps that apart from an empty entry.
    if (length < 0) return L"<none>";
    // CB_GETLBTEXT also writes a terminating null, so one extra character is reserved and cut off
    // again afterwards.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

bool saveScreenshot(HWND window, const std::string& name) {
    // Let the window and its controls paint before their pixels are read.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);
    RECT r;
    if (!GetWindowRect(window, &r)) return false;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return false;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;  // bottom-up, as BMP files store rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    // BMP rows are padded to a multiple of four bytes: a width of 401 needs 1203 bytes and gets
    // 1204.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> pixels(static_cast<size_t>(stride) * height);

    // The window DC covers title bar and borders too, matching the size taken from GetWindowRect.
    HDC windowDc = GetWindowDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so the old one
    // goes back first.
    SelectObject(memory, old);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);

    // Fails when the folder already exists, which does no harm; if it could not be made at all,
    // opening the file below fails instead. The path is relative to the current directory.
    CreateDirectoryA("..\\screenshots", nullptr);
    const std::string path = "..\\screenshots\\" + name + ".bmp";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes.
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(pixels.size());
    DWORD written = 0;
    // The first failed write skips the rest, but the handle is closed either way.
    bool ok = WriteFile(file, &fileHeader, sizeof fileHeader, &written, nullptr) &&
              WriteFile(file, &header, sizeof header, &written, nullptr) &&
              WriteFile(file, pixels.data(), static_cast<DWORD>(pixels.size()), &written,
                        nullptr);
    CloseHandle(file);
    return ok;
}

}  // namespace qel::test
