// The modal options sheet over copies of an instance's settings, which go back into the
// settings only when the sheet is closed with OK.
#include "dialog/OptionsSheet.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "dialog/OptionsCopy.h"
#include "platform/ModalPropertySheet.h"

namespace qel::dialog {

namespace {

static_assert(sizeof(FontRecord) == sizeof(LOGFONTA), "font record is LOGFONTA's twin");

constexpr const char* kSheetCaption = "Text Plugin edit";

// A setting reaches the page through the pointer its row gives for the page field's type;
// a row that gave none leaves the page field as it is.
struct CopyIn {
    void operator()(const ParamField& setting, int32_t& value) const {
        if (setting.integer) value = setting.integer->load();
    }
    void operator()(const ParamField& setting, COLORREF& value) const {
        if (setting.integer)
            value = static_cast<COLORREF>(static_cast<uint32_t>(setting.integer->load()));
    }
    void operator()(const ParamField& setting, std::string& value) const {
        if (setting.text) value.assign(setting.text, strnlen(setting.text, setting.textSize));
    }
    void operator()(const ParamField& setting, LOGFONTA& value) const {
        if (setting.font) std::memcpy(&value, setting.font, sizeof value);
    }
};

struct CopyBack {
    void operator()(const ParamField& setting, const int32_t& value) const {
        if (setting.integer) setting.integer->store(value);
    }
    void operator()(const ParamField& setting, const COLORREF& value) const {
        if (setting.integer)
            setting.integer->store(static_cast<int32_t>(static_cast<uint32_t>(value)));
    }
    // A text longer than the setting holds is cut to fit, terminator included.
    void operator()(const ParamField& setting, const std::string& value) const {
        if (!setting.text) return;
        const size_t n = setting.textSize;
        const size_t length = value.size() < n - 1 ? value.size() : n - 1;
        std::memcpy(setting.text, value.data(), length);
        setting.text[length] = '\0';
    }
    void operator()(const ParamField& setting, const LOGFONTA& value) const {
        if (setting.font)
            std::memcpy(static_cast<void*>(setting.font), &value, sizeof *setting.font);
    }
};

}  // namespace

uint8_t runOptionsSheet(Settings* settings) {
    ModalPropertySheet sheet(kSheetCaption, nullptr, 0);
    OptionPages pages;
    if (!settings) return 0;

    sheet.AddPage(pages.text);
    sheet.AddPage(pages.title);
    sheet.AddPage(pages.background);
    forEachCopyRow(Settings::Fields(*settings), pages, CopyIn{});
    // The worker reads the texts and font records under the lock that Fields holds.
    if (sheet.DoModal() == IDOK) forEachCopyRow(Settings::Fields(*settings), pages, CopyBack{});
    return 1;
}

}  // namespace qel::dialog
