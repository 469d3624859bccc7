// Drives the options sheet of QelText.dll as a user would: the export runs on the test's
// thread while a script on a second thread finds the sheet, works its controls and closes
// it. Every wait has a time limit, and a script that leaves the sheet open has it
// cancelled, so a fault shows as a failed check rather than a hang.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <functional>
#include <string>

#include "host/PluginLibrary.h"
#include "include/qeltext.h"
#include "plugin/InstanceProbe.h"

namespace qel::test {

class OptionsDll {
public:
    OptionsDll();
    ~OptionsDll();
    OptionsDll(const OptionsDll&) = delete;
    OptionsDll& operator=(const OptionsDll&) = delete;

    bool loaded() const { return library_.loaded(); }
    QelInstance* create() const;
    void destroy(QelInstance* instance) const;
    uint8_t optionsDialog(QelInstance* instance) const;
    bool set(QelInstance* instance, int index, const std::string& text) const;
    std::string get(QelInstance* instance, int index) const;

private:
    PluginLibrary library_;
};

// The probe of the instance behind the opaque pointer, for the members no parameter shows
// (the whole font records).
inline InstanceProbe& probeOf(QelInstance* instance) {
    return *reinterpret_cast<InstanceProbe*>(instance);
}

class SheetDriver {
public:
    static constexpr DWORD kWaitMs = 5000;

    explicit SheetDriver(HWND sheet) : sheet_(sheet) {}

    HWND sheet() const { return sheet_; }
    HWND page() const;
    HWND item(int id) const { return GetDlgItem(page(), id); }
    int currentTab() const;
    std::wstring tabCaption(int index) const;

    // Opens tab `index`; true when it is showing (false when the page refused to go).
    bool selectTab(int index);
    void setText(int id, const std::string& text) const;
    std::string text(int id) const;
    void setCheck(int id, bool ticked) const;
    bool checked(int id) const;
    // A click as the page gets it: the control's BN_CLICKED notification, posted so that
    // what it opens can be answered.
    void click(int id) const;
    void selectListEntry(int id, int index) const;
    // OK, Cancel or Apply of the sheet (PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW), posted.
    void press(int button) const;
    bool applyEnabled() const;

    // A visible dialog owned by the sheet (message box or chooser), or null after the wait.
    HWND waitForOwnedDialog(DWORD timeoutMs = kWaitMs) const;
    // Waits until `dialog` is gone.
    bool waitGone(HWND dialog, DWORD timeoutMs = kWaitMs) const;

private:
    HWND sheet_;
};

// Runs the options dialog of `instance` with `script` working the sheet from a second
// thread. Returns the export's result.
uint8_t runSheet(const OptionsDll& dll, QelInstance* instance,
                 const std::function<void(SheetDriver&)>& script);

// The text of the message box `box` (its first non-empty static).
std::wstring messageBoxText(HWND box);
std::wstring windowTextW(HWND window);
std::wstring comboEntry(HWND combo, int index);
int comboCount(HWND combo);

// Writes the window's pixels as a 24-bit BMP under the build folder's screenshots/.
bool saveScreenshot(HWND window, const std::string& name);

// Waits until `condition` holds, polling; false after the time limit.
bool waitFor(const std::function<bool()>& condition, DWORD timeoutMs = SheetDriver::kWaitMs);

}  // namespace qel::test
