// The modal options sheet over copies of an instance's settings, which go back into the
// instance only when the sheet is closed with OK.
#include "dialog/OptionsSheet.h"

#include <windows.h>

#include <cstring>
#include <mutex>

#include "dialog/OptionsCopyTable.h"
#include "platform/ModalPropertySheet.h"

namespace qel::dialog {

namespace {

static_assert(sizeof(FontRecord) == sizeof(LOGFONTA), "font record is LOGFONTA's twin");

constexpr const char* kSheetCaption = "Text Plugin edit";

struct CopyIn {
    void operator()(const RelaxedAtomic<int32_t>& setting, int32_t& value) const {
        value = setting.load();
    }
    void operator()(const RelaxedAtomic<int32_t>& setting, COLORREF& value) const {
        value = static_cast<COLORREF>(static_cast<uint32_t>(setting.load()));
    }
    template <size_t N>
    void operator()(const char (&setting)[N], std::string& value) const {
        value.assign(setting, strnlen(setting, N));
    }
    void operator()(const FontRecord& setting, LOGFONTA& value) const {
        std::memcpy(&value, &setting, sizeof value);
    }
};

struct CopyBack {
    void operator()(RelaxedAtomic<int32_t>& setting, const int32_t& value) const {
        setting.store(value);
    }
    void operator()(RelaxedAtomic<int32_t>& setting, const COLORREF& value) const {
        setting.store(static_cast<int32_t>(static_cast<uint32_t>(value)));
    }
    // A text longer than the setting holds is cut to fit, terminator included.
    template <size_t N>
    void operator()(char (&setting)[N], const std::string& value) const {
        const size_t length = value.size() < N - 1 ? value.size() : N - 1;
        std::memcpy(setting, value.data(), length);
        setting[length] = '\0';
    }
    void operator()(FontRecord& setting, const LOGFONTA& value) const {
        std::memcpy(static_cast<void*>(&setting), &value, sizeof setting);
    }
};

}  // namespace

uint8_t runOptionsSheet(TextPlugin* plugin) {
    ModalPropertySheet sheet(kSheetCaption, nullptr, 0);
    OptionPages pages;
    if (!plugin) return 0;

    sheet.AddPage(pages.text);
    sheet.AddPage(pages.title);
    sheet.AddPage(pages.background);
    {
        std::lock_guard<std::mutex> guard(plugin->settingsLock);
        forEachCopyRow(*plugin, pages, CopyIn{});
    }
    if (sheet.DoModal() == IDOK) {
        // The worker reads the texts and font records under the same lock.
        std::lock_guard<std::mutex> guard(plugin->settingsLock);
        forEachCopyRow(*plugin, pages, CopyBack{});
    }
    return 1;
}

}  // namespace qel::dialog
