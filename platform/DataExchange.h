// Data exchange between an option page's values and its controls. One pass either loads
// the values into the controls or saves the controls into the values; when saving, the
// first field that is refused stops the pass (the later routines do nothing), and the
// user is told and put back on that field.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/Controls.h"

namespace qel {

class DataExchange {
public:
    DataExchange(HWND dialog, bool save) : dialog_(dialog), save_(save) {}
    DataExchange(const DataExchange&) = delete;
    DataExchange& operator=(const DataExchange&) = delete;

    HWND dialog() const { return dialog_; }
    bool saving() const { return save_; }
    bool failed() const { return failed_; }
    // Whether routines still run: a refused field ends the pass.
    bool active() const { return !failed_; }

    // Refuses `field`: shows the integer prompt with an OK button, then puts the focus on
    // the field and selects its whole text.
    void refuseInteger(HWND field);

private:
    HWND dialog_;
    bool save_;
    bool failed_ = false;
};

// The id of the prompt for an integer field that does not read as an integer.
constexpr UINT kIntegerPromptId = 61712;

// Attaches the control object to item `id` the first time; nothing afterwards.
void DDX_Control(DataExchange& dx, int id, ControlHandle& control);
// Load: a value below 0 or above 2 is first set to 0; the box shows the value.
// Save: 0 unticked, 1 ticked.
void DDX_Check(DataExchange& dx, int id, int32_t& value);
// The radio group that starts at `firstId`. Load ticks the button at position `value` and
// unticks the others (none ticked for any other value); save gives the ticked button's
// position, -1 when none is.
void DDX_Radio(DataExchange& dx, int firstId, int32_t& value);
// The field's whole text.
void DDX_Text(DataExchange& dx, int id, std::string& value);
// Load writes the value in decimal; save reads it as readDialogInteger does, or refuses.
void DDX_Text(DataExchange& dx, int id, int32_t& value);

}  // namespace qel
