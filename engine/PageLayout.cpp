// TExtDataProcess: the layout of the text file, one page per call.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Playback.h"
#include "platform/FailureReport.h"
#include "render/PageBuilder.h"
#include "render/PageText.h"
#include "render/Utf8LineMeasurer.h"
#include "transitions/Effects.h"

namespace qel {

namespace {

// The lambdas hold services by reference, so it must outlive whatever keeps them. Shared ownership
// lets a page prepared ahead keep its code page after a reset replaces the playback's.
std::shared_ptr<const TextCodePage> ansiCodePage(PlatformServices& services) {
    return std::make_shared<const TextCodePage>(
        [&services](uint8_t b) { return services.isLeadByte(b); },
        [&services](uint32_t point) { return services.ansiCharacter(point); });
}

// The layout's view of the settings, read once for the page.
PageSettings pageSettings(const Settings& settings, const TextCodePage* codePage,
                          int32_t displayWidth, int32_t displayHeight) {
    PageSettings s;
    // A plain pointer that owns nothing: whoever keeps these settings must keep the code page
    // alive too, as Ahead does with its own shared pointer.
    s.codePage = codePage;
    s.mode = lineModeOf(settings.turnLineMode());
    s.displayWidth = displayWidth;
    s.displayHeight = displayHeight;
    s.lineSpace = settings.textLineSpace();
    s.top = settings.titleBand();
    s.splitLastLine = effectTraits(settings.transitionIn()).splitsLastLine;
    return s;
}

// How the system's code page holds a character, for the dropped line ends of Unicode texts.
CodePageFormOf codePageFormOf(PlatformServices& services) {
    return [&services](char32_t point) {
        // Judged by the number of bytes the service gives: one or two have their form, and an
        // empty or longer answer counts as None.
        const size_t bytes = services.ansiCharacter(point).size();
        return bytes == 1 ? CodePageForm::OneByte
                          : bytes == 2 ? CodePageForm::TwoBytes : CodePageForm::None;
    };
}

// The measurer of the page: a Unicode text's lines hold UTF-8, measured by code point.
std::unique_ptr<TextMeasurer> pageMeasurer(PlatformServices& services, TextEncoding encoding) {
    if (encoding != TextEncoding::CodePage) {
        // Without a wide measurer a Unicode text falls through to the plain one below.
        if (std::unique_ptr<WideTextMeasurer> wide = services.createWideMeasurer())
            return std::make_unique<Utf8LineMeasurer>(std::move(wide));
    }
    return services.createMeasurer();
}

}  // namespace

bool Playback::TExtDataProcess(int32_t reset) {
    PageCursor& c = cursor;
    // A reset only prepares the start of the file: it reads nothing and lays out no page, so a
    // second call with 0 is needed for the first one.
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
        c.encoding = TextEncoding::CodePage;
        codePage = ansiCodePage(services_);
        // A page prepared from the state before the reset no longer follows, and its preparation
        // may still be running; this waits for it and drops it.
        forgetAhead();
        return true;
    }

    try {
        std::string text;
        // Must come before pageInputs, which takes the bare pointer of the code page into the
        // layout settings.
        if (!codePage) codePage = ansiCodePage(services_);
        if (!layOutNext(c, readPosition, readPositionSpent, text, pageInputs())) return false;
        needNewPage = false;
        return true;
    } catch (...) {
        reportFailure("TExtDataProcess\r\n");
        // A layout that failed halfway leaves no lines to draw, and needNewPage keeps its value.
        c.lineCount = 0;
        return false;
    }
}

// Changes only the state passed in, so it serves both TExtDataProcess on the live cursor and
// makeAhead on copies, possibly on another thread.
bool Playback::layOutNext(PageCursor& c, uint32_t& position, bool& spent, std::string& text,
                          const PageInputs& in) {
    // Cleared before the early returns, so that a false result never leaves the lines of the page
    // before.
    c.lineCount = 0;
    resetLineTable(c);
    if (spent) return false;
    if (readPageText(in.fileName, position, text) != PageTextRead::Read) return false;

    // The file's mark, read where the file starts, sets the encoding of all its pages.
    size_t textStart = 0;
    // Later pages start past the mark and take the encoding from the cursor, which therefore has
    // to travel with the read position.
    if (position == 0) {
        const EncodingMark mark = detectEncodingMark(text.data(), text.size());
        c.encoding = mark.encoding;
        textStart = mark.length;
    }
    std::unique_ptr<TextMeasurer> measurer = pageMeasurer(services_, c.encoding);
    if (measurer) measurer->selectFont(c.currentFont, c.currentFontSize);
    // The rows carried over from the page before become this page's offset, taken before
    // layOutPage gets the cursor.
    c.pageTopOffset = c.carryRows;
    PageSettings view = in.layout;
    view.encoding = c.encoding;
    view.textStart = textStart;
    if (c.encoding != TextEncoding::CodePage) view.codePageForm = codePageFormOf(services_);
    const size_t consumed = layOutPage(c, text, measurer.get(), view);
    // Added in 64 bits to see the overflow: 4294967290 + 10 is above 4294967295, so the position
    // stays at that maximum and spent is set. This page still counts; the next call finds none.
    const uint64_t next = uint64_t{position} + consumed;
    spent = next > UINT32_MAX;
    position = spent ? UINT32_MAX : static_cast<uint32_t>(next);
    return true;
}

// Copies taken now, so a setting changed later shows up as a difference in sameInputs. The code
// page must exist already.
Playback::PageInputs Playback::pageInputs() const {
    PageInputs in;
    in.fileName = settings_.copyTextFileName();
    in.layout = pageSettings(settings_, codePage.get(), displayWidth_, displayHeight_);
    in.title = titleNow();
    return in;
}

}  // namespace qel
