// TExtDataProcess: the layout of the text file, one page per call.
#include <memory>
#include <string>

#include "engine/TextPlugin.h"
#include "platform/FailureReport.h"
#include "render/PageBuilder.h"
#include "render/PageText.h"
#include "transitions/Effects.h"

namespace qel {

namespace {

std::shared_ptr<const TextCodePage> ansiCodePage(PlatformServices& services) {
    return std::make_shared<const TextCodePage>(
        [&services](uint8_t b) { return services.isLeadByte(b); },
        [&services](uint32_t point) { return services.ansiCharacter(point); });
}

PageSettings pageSettings(const TextPlugin& p) {
    PageSettings s;
    s.codePage = p.codePage.get();
    s.mode = lineModeOf(p.TurnLineMode.load());
    s.displayWidth = p.displayWidth;
    s.displayHeight = p.displayHeight;
    s.lineSpace = p.TextLineSpace.load();
    s.top = p.DispTitleFlag.load() != 0 ? p.TitleHeight.load() : 0;
    s.splitLastLine = effectTraits(p.TransitionIn.load()).splitsLastLine;
    return s;
}

}  // namespace

bool TextPlugin::TExtDataProcess(int32_t reset) {
    PageCursor& c = cursor;
    if (reset != 0) {
        c.lineCount = 0;
        c.currentFont = copyTextFont();
        c.currentFontSize = TextFontSize.load();
        c.currentTextColor = static_cast<ColorValue>(TextColor.load());
        c.currentBackColor = static_cast<ColorValue>(TextBgColor.load());
        c.currentEffects = TextEffects{};
        readPosition = 0;
        c.carryRows = 0;
        c.pageTopOffset = 0;
        c.lineContinues = false;
        codePage = ansiCodePage(services);
        return true;
    }

    try {
        c.lineCount = 0;
        resetLineTable(c);

        std::string text;
        if (readPageText(copyTextFileName(), readPosition, text) != PageTextRead::Read)
            return false;

        std::unique_ptr<TextMeasurer> measurer = services.createMeasurer();
        if (measurer) measurer->selectFont(c.currentFont, c.currentFontSize);
        c.pageTopOffset = c.carryRows;
        if (!codePage) codePage = ansiCodePage(services);

        const size_t consumed = layOutPage(c, text, measurer.get(), pageSettings(*this));
        readPosition += static_cast<uint32_t>(consumed);
        needNewPage = 0;
        return true;
    } catch (...) {
        reportFailure("TExtDataProcess\r\n");
        c.lineCount = 0;
        return false;
    }
}

}  // namespace qel
