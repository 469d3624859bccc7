// TExtDataProcess: the layout of the text file, one page per call.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Playback.h"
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

// The layout's view of the settings, read once for the page.
PageSettings pageSettings(const Settings& settings, const TextCodePage* codePage,
                          int32_t displayWidth, int32_t displayHeight) {
    PageSettings s;
    s.codePage = codePage;
    s.mode = lineModeOf(settings.turnLineMode());
    s.displayWidth = displayWidth;
    s.displayHeight = displayHeight;
    s.lineSpace = settings.textLineSpace();
    s.top = settings.titleBand();
    s.splitLastLine = effectTraits(settings.transitionIn()).splitsLastLine;
    return s;
}

}  // namespace

bool Playback::TExtDataProcess(int32_t reset) {
    PageCursor& c = cursor;
    if (reset != 0) {
        c.lineCount = 0;
        c.currentFont = settings_.copyTextFont();
        c.currentFontSize = settings_.textFontSize();
        c.currentTextColor = settings_.textColor();
        c.currentBackColor = settings_.textBgColor();
        c.currentEffects = TextEffects{};
        readPosition = 0;
        readPositionSpent = false;
        c.carryRows = 0;
        c.pageTopOffset = 0;
        c.lineContinues = false;
        codePage = ansiCodePage(services_);
        return true;
    }

    try {
        c.lineCount = 0;
        resetLineTable(c);

        if (readPositionSpent) return false;
        std::string text;
        if (readPageText(settings_.copyTextFileName(), readPosition, text) != PageTextRead::Read)
            return false;

        std::unique_ptr<TextMeasurer> measurer = services_.createMeasurer();
        if (measurer) measurer->selectFont(c.currentFont, c.currentFontSize);
        c.pageTopOffset = c.carryRows;
        if (!codePage) codePage = ansiCodePage(services_);

        const PageSettings view =
            pageSettings(settings_, codePage.get(), displayWidth_, displayHeight_);
        const size_t consumed = layOutPage(c, text, measurer.get(), view);
        const uint64_t next = uint64_t{readPosition} + consumed;
        readPositionSpent = next > UINT32_MAX;
        readPosition = readPositionSpent ? UINT32_MAX : static_cast<uint32_t>(next);
        needNewPage = false;
        return true;
    } catch (...) {
        reportFailure("TExtDataProcess\r\n");
        c.lineCount = 0;
        return false;
    }
}

}  // namespace qel
