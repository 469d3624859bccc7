// TExtDataProcess: the layout of the text file, one page per call.
#include <memory>
#include <string>

#include "plugin/Log.h"
#include "plugin/TextPlugin.h"
#include "render/PageBuilder.h"
#include "render/PageText.h"

namespace qel {

namespace {

// Clears the text too, so no entry keeps a string of the page before. Font, size and colours come
// from the current values, which a reset loads from the settings; a setting changed between pages
// is not picked up here.
void resetEntries(TextPlugin& p) {
    for (TextLine& entry : p.lineTable) {
        entry.x = 0;
        entry.y = -1;
        entry.fontSize = p.currentFontSize;
        entry.textColor = p.currentTextColor;
        entry.backColor = p.currentBackColor;
        entry.font = p.currentFont;
        entry.text.clear();
    }
}

PageSettings pageSettings(const TextPlugin& p) {
    PageSettings s;
    s.mode = lineModeOf(p.TurnLineMode.load());
    s.displayWidth = p.displayWidth;
    s.displayHeight = p.displayHeight;
    s.lineSpace = p.TextLineSpace.load();
    s.top = p.DispTitleFlag.load() != 0 ? p.TitleHeight.load() : 0;
    s.splitLastLine = p.TransitionIn.load() == kSplittingEffect;
    return s;
}

}  // namespace

// A nonzero reset only rewinds to the start of the text and reads nothing; each later call with 0
// lays out one page from readPosition. False means no page: lineCount is then 0.
bool TextPlugin::TExtDataProcess(int32_t reset) {
    if (reset != 0) {
        lineCount = 0;
        currentFont = copyTextFont();
        currentFontSize = TextFontSize.load();
        currentTextColor = static_cast<ColorValue>(TextColor.load());
        currentBackColor = static_cast<ColorValue>(TextBgColor.load());
        readPosition = 0;
        carryRows = 0;
        pageTopOffset = 0;
        return true;
    }

    try {
        lineCount = 0;
        resetEntries(*this);

        std::string text;
        if (readPageText(copyTextFileName(), readPosition, text) != PageTextRead::Read)
            return false;

        std::unique_ptr<TextMeasurer> measurer = services.createMeasurer();
        if (measurer) measurer->selectFont(currentFont, currentFontSize);
        // Taken before layOutPage gets the plugin, so this is the carry the page before left, or 0
        // after a reset.
        pageTopOffset = carryRows;

        const size_t consumed = layOutPage(*this, text, measurer.get(), pageSettings(*this));
        // Moves on only once the layout has returned: from 1000 with 300 bytes consumed, the next
        // page reads from 1300. An exception before this leaves the position where it was.
        readPosition += static_cast<uint32_t>(consumed);
        needNewPage = 0;
        return true;
    } catch (...) {
        WriteLog("TExtDataProcess\r\n");
        lineCount = 0;
        return false;
    }
}

}  // namespace qel
