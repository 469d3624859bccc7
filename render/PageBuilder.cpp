// The page: lines collected one after another, control lines carried out among them, and the
// others placed top to bottom until the page is full.
#include "render/PageBuilder.h"

#include <algorithm>
#include <limits>

#include "render/CollectedLine.h"
#include "render/ControlLine.h"
#include "render/LineCollectors.h"
#include "render/LineMeasurer.h"
#include "render/LinePlacement.h"
#include "render/TextDecoder.h"

namespace qel {

namespace {

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// One static object, because PageBuilder keeps a reference to the code page and needs it to
// outlive the call.
const TextCodePage& asciiCodePage() {
    static const TextCodePage ascii;
    return ascii;
}

// Lays out one page. It lives for a single run, and what must last until the next page goes into
// the cursor. Control lines change the cursor's font size, colour or effects for the lines after
// them and take no table entry.
class PageBuilder {
public:
    PageBuilder(PageCursor& cursor, const std::string& text, const TextDecoder& decoder,
                TextMeasurer* measurer, const PageSettings& settings)
        : p_(cursor),
          s_(settings),
          cp_(settings.codePage && settings.encoding == TextEncoding::CodePage ? *settings.codePage
                                                                                : asciiCodePage()),
          raw_(measurer),
          measurer_(measurer, wrapsWords(settings.mode)),
          source_{text, decoder, measurer_, settings.displayWidth},
          y_(settings.top),
          top_(cursor.pageTopOffset) {
        line_.bytes.reserve(kMaxLineBytes);
        line_.continues = cursor.lineContinues;
        line_.next = settings.textStart;
        // Returned unchanged if no line fits completely, so the caller is told that nothing was
        // used up.
        consumed_ = settings.textStart;
    }

    size_t run() {
        for (;;) {
            if (wrapsWords(s_.mode))
                collectWordLine(source_, s_.mode, line_);
            else
                collectCharacterLine(source_, s_.mode, line_);
            if (line_.controlLine) {
                // consumed_ does not move here but only with the next line that fits. If that line
                // does not fit, the returned position lies before the control line.
                carryOut();
                continue;
            }
            if (placeLine()) break;
        }
        p_.lineCount = placed_;
        if (travel_.any()) p_.moveLeftSteps = travel_.steps(dropsLineFeeds(s_.mode), s_.displayWidth);
        return consumed_;
    }

private:
    void carryOut() {
        const ControlCommand command =
            parseControlLine(line_.bytes.data(), std::min(line_.bytes.size(), line_.commandLength));
        switch (command.kind) {
            case ControlCommand::Kind::FontSize:
                if (command.hasSize) p_.currentFontSize = command.fontSize;
                // The measurer has to follow the size at once, as the next line is collected by
                // its widths.
                measurer_.selectFont(p_.currentFont, p_.currentFontSize);
                break;
            case ControlCommand::Kind::TextColor:
                p_.currentTextColor = command.color;
                break;
            case ControlCommand::Kind::Outline:
            case ControlCommand::Kind::Shadow:
            case ControlCommand::Kind::Align:
                applyEffectCommand(command, p_.currentEffects);
                break;
            case ControlCommand::Kind::None:
                break;
        }
    }

    // Where the line collected last starts as its alignment puts it, by its drawn width.
    int32_t startColumn() {
        const LineAlign align = p_.currentEffects.align;
        // Without a measurer the drawn width cannot be found, so an aligned line starts at column
        // 0 like a left one.
        if (align == LineAlign::Left || line_.bytes.empty() || !raw_) return 0;
        const bool atBreak = wrapsWords(s_.mode) && line_.continues;
        return alignedX(align, s_.displayWidth, drawnWidth(line_.bytes.str(), atBreak, *raw_, cp_));
    }

    void writeEntry(int32_t x, int64_t width) {
        if (!line_.bytes.empty()) travel_.addLine(x, width);
        // placed_ is still the index of the new entry, so callers increase it afterwards. It stays
        // below kLineTableSize because placeLine reports a full page on reaching that count.
        TextLine& entry = p_.lineTable[placed_];
        entry.x = x;
        entry.y = clampToInt32(y_);
        entry.fontSize = p_.currentFontSize;
        entry.textColor = p_.currentTextColor;
        entry.backColor = p_.currentBackColor;
        entry.font = p_.currentFont;
        entry.text = line_.bytes.str();
        entry.effects = p_.currentEffects;
    }

    // Places the line collected last; true when the page is full.
    bool placeLine() {
        const LineBytes& measured = wrapsWords(s_.mode) ? line_.drawn : line_.bytes;
        const int64_t cx = measurer_.width(measured, nullptr);
        measurer_.linePlaced(measured.size());
        if (!line_.bytes.empty() && placed_ == 0) {
            // In modes that drop line feeds, a first line narrower than the display counts a
            // display width more: 300 on a display of 800 gives 1100, while 900 stays 900.
            const bool short2 = dropsLineFeeds(s_.mode) && cx < s_.displayWidth;
            p_.firstLineExtent = clampToInt32(short2 ? s_.displayWidth + cx : cx);
        }
        const int32_t x = startColumn();
        // The space goes between lines only, and is added before the fit test, so it can push a
        // line off the page.
        if (placed_ > 0) y_ += s_.lineSpace;
        const int64_t size = p_.currentFontSize;
        // With a height of 600, top_ = 20 and size 40, a line at y_ = 580 just fits: 580 + 40 - 20
        // = 600. No row is left after it, so the page is then full.
        if (y_ + size - top_ <= s_.displayHeight) {
            writeEntry(x, cx);
            y_ += size;
            ++placed_;
            consumed_ = line_.next;
            p_.lineContinues = line_.continues;
            if (y_ - top_ < s_.displayHeight && placed_ < kLineTableSize) return false;
            p_.carryRows = 0;
            return true;
        }
        // consumed_ and lineContinues stay as the last full line left them, so the cut line is
        // collected again from its start.
        if (s_.splitLastLine) {
            // The line is shown cut at the page bottom; the next page starts with it again,
            // shifted up by the rows shown here.
            writeEntry(x, cx);
            ++placed_;
            // At y_ = 590 with top_ = 0 and a height of 600, 10 rows are carried. The clamp gives
            // 0 when the line starts below the page.
            p_.carryRows = static_cast<int32_t>(
                std::clamp<int64_t>(s_.displayHeight - y_ + top_, 0, kMaxCarryRows));
        } else {
            p_.carryRows = 0;
        }
        return true;
    }

    PageCursor& p_;
    const PageSettings s_;
    const TextCodePage& cp_;
    TextMeasurer* raw_;  // for the drawn width of an aligned line
    // Declared before source_ because members are initialised in this order and source_ is built
    // from it.
    LineMeasurer measurer_;
    const LineSource source_;
    CollectedLine line_;
    // Wide enough that adding sizes and spaces does not overflow; writeEntry clamps it for the
    // table.
    int64_t y_;          // top row of the next line
    const int64_t top_;  // rows the page's text area is shifted up by
    size_t consumed_ = 0;
    int32_t placed_ = 0;
    PageTravel travel_;  // how far right the placed lines reach
};

}  // namespace

// Covers the whole table, while layOutPage writes only the entries it places and leaves the others
// as they were.
void resetLineTable(PageCursor& cursor) {
    for (TextLine& entry : cursor.lineTable) {
        entry.x = 0;
        entry.y = -1;
        entry.fontSize = cursor.currentFontSize;
        entry.textColor = cursor.currentTextColor;
        entry.backColor = cursor.currentBackColor;
        entry.font = cursor.currentFont;
        entry.text.clear();
        entry.effects = cursor.currentEffects;
    }
}

size_t layOutPage(PageCursor& cursor, const std::string& text, TextMeasurer* measurer,
                  const PageSettings& settings) {
    cursor.linesCut = settings.mode == LineMode::Cut;
    if (settings.encoding != TextEncoding::CodePage) {
        const TextDecoder decoder(settings.encoding, settings.codePageForm);
        return PageBuilder(cursor, text, decoder, measurer, settings).run();
    }
    // A missing code page falls back to the same default that the PageBuilder constructor picks,
    // so decoding and drawn widths agree.
    const TextDecoder decoder(settings.codePage ? *settings.codePage : asciiCodePage());
    return PageBuilder(cursor, text, decoder, measurer, settings).run();
}

}  // namespace qel
