// The 28 parameters of one instance. The host writes them at any time, also while the
// worker reads them: the integers are relaxed atomics, read as they stand; the three texts
// and the two font records are written under the lock and read as consistent copies.
// Every value starts at the default of its parameter row (engine/ParamRows.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "include/qeltext.h"
#include "platform/Color.h"
#include "platform/FontRecord.h"
#include "platform/RelaxedAtomic.h"

namespace qel {

constexpr int kParamCount = QEL_PARAM_COUNT;
constexpr int kPathSize = 260;
constexpr int kTitleSize = 128;
constexpr int kFaceNameSize = 32;

// Module-wide: how many leading bytes of the text file the companion check reads. The last
// QEL_SetParams call on any instance sets it.
extern std::atomic<int32_t> checkLength;

struct ParamField;
struct ParamRow;

class Settings {
public:
    // The storage behind the parameter rows. Its one instance is private to Settings; the
    // rows name its members, and Fields reaches them with the lock held.
    struct Values {
        RelaxedAtomic<int32_t> displayTextFlag;
        RelaxedAtomic<int32_t> transitionIn;
        RelaxedAtomic<int32_t> turnLineMode;
        RelaxedAtomic<int32_t> textFontSize;
        RelaxedAtomic<int32_t> textLineSpace;
        RelaxedAtomic<int32_t> textColor;
        RelaxedAtomic<int32_t> textBgColor;
        RelaxedAtomic<int32_t> bgMode;
        RelaxedAtomic<int32_t> bgColor;
        RelaxedAtomic<int32_t> dispTitleFlag;
        RelaxedAtomic<int32_t> titleAutoCenter;
        RelaxedAtomic<int32_t> titleColor;
        RelaxedAtomic<int32_t> titleBgColor;
        RelaxedAtomic<int32_t> titleHeight;
        RelaxedAtomic<int32_t> titleFontSize;
        RelaxedAtomic<int32_t> delay;
        char textFileName[kPathSize] = {};
        char titleStr[kTitleSize] = {};
        char bgFileName[kPathSize] = {};
        // What no parameter reaches (cell height 16, all else 0) comes from the plain record.
        FontRecord textFont = defaultFontRecord();
        FontRecord titleFont = defaultFontRecord();
    };

    // The storage reached through the rows, for as long as this object lives, with the lock
    // held all that time: the parameter texts take one value, the options sheet all of them
    // in one go.
    class Fields {
    public:
        explicit Fields(Settings& settings) : hold_(settings.lock_), values_(settings.values_) {}
        ParamField operator[](const ParamRow& row) const;

    private:
        std::lock_guard<std::mutex> hold_;
        Values& values_;
    };

    Settings();  // every parameter at its row's default
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int32_t displayTextFlag() const { return values_.displayTextFlag.load(); }
    int32_t transitionIn() const { return values_.transitionIn.load(); }
    int32_t turnLineMode() const { return values_.turnLineMode.load(); }
    int32_t textFontSize() const { return values_.textFontSize.load(); }
    int32_t textLineSpace() const { return values_.textLineSpace.load(); }
    ColorValue textColor() const { return colorOf(values_.textColor); }
    ColorValue textBgColor() const { return colorOf(values_.textBgColor); }
    int32_t bgMode() const { return values_.bgMode.load(); }
    ColorValue bgColor() const { return colorOf(values_.bgColor); }
    int32_t dispTitleFlag() const { return values_.dispTitleFlag.load(); }
    int32_t titleAutoCenter() const { return values_.titleAutoCenter.load(); }
    ColorValue titleColor() const { return colorOf(values_.titleColor); }
    ColorValue titleBgColor() const { return colorOf(values_.titleBgColor); }
    int32_t titleHeight() const { return values_.titleHeight.load(); }
    int32_t titleFontSize() const { return values_.titleFontSize.load(); }
    int32_t delay() const { return values_.delay.load(); }
    // The rows of the title band the text starts below: TitleHeight when the title shows.
    int32_t titleBand() const { return dispTitleFlag() != 0 ? titleHeight() : 0; }

    void setDisplayTextFlag(int32_t v) { values_.displayTextFlag.store(v); }
    void setTransitionIn(int32_t v) { values_.transitionIn.store(v); }
    void setTurnLineMode(int32_t v) { values_.turnLineMode.store(v); }
    void setTextFontSize(int32_t v) { values_.textFontSize.store(v); }
    void setTextLineSpace(int32_t v) { values_.textLineSpace.store(v); }
    void setTextColor(ColorValue v) { storeColor(values_.textColor, v); }
    void setTextBgColor(ColorValue v) { storeColor(values_.textBgColor, v); }
    void setBgMode(int32_t v) { values_.bgMode.store(v); }
    void setBgColor(ColorValue v) { storeColor(values_.bgColor, v); }
    void setDispTitleFlag(int32_t v) { values_.dispTitleFlag.store(v); }
    void setTitleAutoCenter(int32_t v) { values_.titleAutoCenter.store(v); }
    void setTitleColor(ColorValue v) { storeColor(values_.titleColor, v); }
    void setTitleBgColor(ColorValue v) { storeColor(values_.titleBgColor, v); }
    void setTitleHeight(int32_t v) { values_.titleHeight.store(v); }
    void setTitleFontSize(int32_t v) { values_.titleFontSize.store(v); }
    void setDelay(int32_t v) { values_.delay.store(v); }

    // The texts and font records as consistent copies; a face name ends at its 32nd byte.
    std::string copyTextFileName() const;
    std::string copyTitleStr() const;
    std::string copyBgFileName() const;
    FontRecord copyTextFont() const;
    FontRecord copyTitleFont() const;
    // Whole records, members that no parameter reaches included.
    void setTextFont(const FontRecord& font);
    void setTitleFont(const FontRecord& font);

private:
    static ColorValue colorOf(const RelaxedAtomic<int32_t>& v) {
        return static_cast<ColorValue>(v.load());
    }
    static void storeColor(RelaxedAtomic<int32_t>& v, ColorValue c) {
        v.store(static_cast<int32_t>(c));
    }
    std::string copyText(const char* text, size_t size) const;
    FontRecord copyFont(const FontRecord& font) const;

    Values values_;
    mutable std::mutex lock_;
};

}  // namespace qel
