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
        forgetAhead();
        return true;
    }

    try {
        std::string text;
        if (!codePage) codePage = ansiCodePage(services_);
        if (!layOutNext(c, readPosition, readPositionSpent, text, pageInputs())) return false;
        needNewPage = false;
        return true;
    } catch (...) {
        reportFailure("TExtDataProcess\r\n");
        c.lineCount = 0;
        return false;
    }
}

bool Playback::layOutNext(PageCursor& c, uint32_t& position, bool& spent, std::string& text,
                          const PageInputs& in) {
    c.lineCount = 0;
    resetLineTable(c);
    if (spent) return false;
    if (readPageText(in.fileName, position, text) != PageTextRead::Read) return false;

    std::unique_ptr<TextMeasurer> measurer = services_.createMeasurer();
    if (measurer) measurer->selectFont(c.currentFont, c.currentFontSize);
    c.pageTopOffset = c.carryRows;
    const size_t consumed = layOutPage(c, text, measurer.get(), in.layout);
    const uint64_t next = uint64_t{position} + consumed;
    spent = next > UINT32_MAX;
    position = spent ? UINT32_MAX : static_cast<uint32_t>(next);
    return true;
}

Playback::PageInputs Playback::pageInputs() const {
    PageInputs in;
    in.fileName = settings_.copyTextFileName();
    in.layout = pageSettings(settings_, codePage.get(), displayWidth_, displayHeight_);
    in.title = titleNow();
    return in;
}

}  // namespace qel
