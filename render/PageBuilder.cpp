#include "render/PageBuilder.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "render/ControlLine.h"
#include "render/LineBytes.h"
#include "render/LinePlacement.h"
#include "render/TextUnits.h"
#include "render/WordBreak.h"

namespace qel {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kBackslash = 0x5C;
constexpr char kControlMark = '_';

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

class PageBuilder {
public:
    PageBuilder(PageCursor& cursor, const std::string& text, TextMeasurer* measurer,
                const PageSettings& settings)
        : p_(cursor), text_(text), measurer_(measurer), s_(settings),
          cp_(settings.codePage ? *settings.codePage : singleByteCodePage()), y_(settings.top),
          top_(cursor.pageTopOffset), continues_(cursor.lineContinues) {
        line_.reserve(kMaxLineBytes);
    }

    size_t run() {
        for (;;) {
            if (wrapsWords(s_.mode))
                collectWords();
            else
                collectCharacters(s_.mode);
            if (isControlLine()) {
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
    static const TextCodePage& singleByteCodePage() {
        static const TextCodePage ascii;
        return ascii;
    }

    bool isControlLine() const { return !line_.empty() && line_[0] == kControlMark; }

    int32_t width(const LineBytes& bytes) {
        return measurer_ ? measurer_->width(bytes.data(), bytes.size()) : 0;
    }

    // The width of bytes (line_, or drawn_ in the word-wrap modes). Where the measurer gives
    // the widths of all prefixes at once, the bytes still to come are measured together in
    // one call when the line first needs a width (ahead is where they come from), and each
    // later width of the growing line is looked up.
    int32_t measure(const LineBytes& bytes, const StoredBytes* ahead) {
        const size_t n = bytes.size();
        if (!measurer_ || n == 0) return width(bytes);
        if (!prefixesOffered_) return width(bytes);
        // Only the bytes since the last comparison with this look-ahead need comparing.
        const size_t same = bytes.unchangedSince(aheadVersion_);
        const bool known = n <= ahead_.size() &&
                           ahead_.compare(same, n - same, bytes.data() + same, n - same) == 0;
        if (!known) {
            if (!ahead) return width(bytes);
            measureAhead(bytes.str(), *ahead);
            // A measurer that gives no prefix widths is not asked again in this font.
            if (!aheadMeasured_) prefixesOffered_ = false;
        }
        bytes.markCompared(aheadVersion_);
        return aheadMeasured_ ? aheadWidths_[n - 1] : width(bytes);
    }

    // bytes followed by the bytes the line can still take, as the collectors would add them:
    // at least 64, at least as many as it holds, and a little more than the line before
    // took, so that a line as long as the one before is measured in one call and a longer
    // one in a few whose lengths add up to about twice its own.
    void measureAhead(const std::string& bytes, StoredBytes rest) {
        const size_t limit = std::min(
            kMaxLineBytes, std::max<size_t>({64, 2 * bytes.size(), lastLine_ + lastLine_ / 4}));
        ahead_ = bytes;
        ++aheadVersion_;
        uint8_t b = 0;
        size_t at = 0;
        if (wrapsWords(s_.mode)) {
            TextUnit u;
            while (ahead_.size() < limit && readUnit(rest, cp_, u) == StoredBytes::Result::Byte)
                ahead_.append(u.bytes, u.drawnCount());
        } else {
            while (ahead_.size() < limit && rest.next(b, at) == StoredBytes::Result::Byte)
                ahead_.push_back(static_cast<char>(b));
        }
        aheadWidths_.resize(ahead_.size());
        aheadMeasured_ = measurer_->prefixWidths(ahead_.data(), ahead_.size(),
                                                 aheadWidths_.data());
    }

    // Collects the next line into line_, from text byte k_ on, until it ends: modes 0 to 2,
    // and the control lines of the word-wrap modes.
    //
    // A cut never falls inside a character or a colour escape, and the escapes right before
    // the character that overflows go to the next line with it. Where the code page has no
    // lead bytes, bytes >= 0x80 pair up within a run of them (lead, trail, lead, trail...),
    // and any byte below 0x80 ends the run.
    void collectCharacters(LineMode mode) {
        line_.clear();
        commandLength_ = std::string::npos;
        const bool leadBytes = cp_.hasLeadBytes();
        const LineFeeds feeds = dropsLineFeeds(mode) ? LineFeeds::Skip : LineFeeds::EndLine;
        bool widthEnded = false;  // a control line the width test ended: it runs to its LF
        bool trailDue = false;    // code pages with lead bytes: the last byte was a lead byte
        size_t escapeLeft = 0;    // bytes of the escape being collected still to come
        bool escapeDropped = false;  // it does not fit in the buffer: none of it is kept
        bool unitIsEscape = false;
        bool lastWasEscape = false;
        size_t unitStart = k_;    // text index where the unit being collected began
        size_t unitLineStart = 0; // line_ size when it began
        size_t runStart = k_;     // the same for the escapes right before it, or for it
        size_t runLineStart = 0;
        while (k_ < text_.size()) {
            const uint8_t b = static_cast<uint8_t>(text_[k_]);
            const size_t at = k_++;
            if (!leadBytes) leadPending_ = b >= 0x80 ? !leadPending_ : false;
            if (b == kCr || b == 0) continue;
            if (b == kLf) {
                if (!dropsLineFeeds(mode) || isControlLine()) return;
                continue;
            }
            bool startsUnit = false;
            if (leadBytes) {
                startsUnit = !trailDue;
                trailDue = startsUnit && cp_.isLeadByte(b);
                leadPending_ = trailDue;
            } else {
                startsUnit = b < 0x80 || leadPending_;
            }
            if (escapeLeft > 0) {
                startsUnit = false;
                --escapeLeft;
            }
            if (startsUnit) {
                unitIsEscape = false;
                if (b == kBackslash && mode != LineMode::Cut && !isControlLine()) {
                    const size_t length = escapeLength(StoredBytes(text_, k_, feeds, cp_));
                    if (length > 1) {
                        unitIsEscape = true;
                        escapeLeft = length - 1;
                        escapeDropped = line_.size() + length > kMaxLineBytes;
                    }
                }
                unitStart = at;
                unitLineStart = line_.size();
                if (!lastWasEscape) {
                    runStart = at;
                    runLineStart = line_.size();
                }
                lastWasEscape = unitIsEscape;
            }
            const bool kept = !(unitIsEscape && escapeDropped);
            if (kept && line_.size() < kMaxLineBytes) line_.push_back(static_cast<char>(b));
            if (mode == LineMode::Cut || widthEnded || leadPending_ || escapeLeft > 0) continue;

            const StoredBytes rest(text_, k_, feeds, cp_);
            const int32_t w = measure(line_, &rest);
            if (w < s_.displayWidth) continue;
            if (w == s_.displayWidth && mode == LineMode::AutoTurn) continue;
            if (w > s_.displayWidth) {
                // The unit that overflowed starts the next line, with the escapes before it;
                // escapes that would leave the line empty stay.
                size_t cutText = runStart;
                size_t cutLine = runLineStart;
                if (cutLine == 0 && unitIsEscape) {
                    cutLine = std::string::npos;
                } else if (cutLine == 0 && unitLineStart > 0) {
                    cutText = unitStart;
                    cutLine = unitLineStart;
                }
                if (cutLine != std::string::npos) {
                    line_.resize(std::min(line_.size(), cutLine));
                    k_ = cutText;
                }
                leadPending_ = false;
            } else if (unitIsEscape && runLineStart > 0) {
                // Reached the width exactly with escapes: their colour belongs to the next line.
                line_.resize(runLineStart);
                k_ = runStart;
                leadPending_ = false;
            }
            if (!isControlLine()) return;
            // The command is what fitted before the cut; the rest of the line is still consumed.
            widthEnded = true;
            commandLength_ = line_.size();
        }
    }

    // Collects the next line of the word-wrap modes into line_ and what it draws into drawn_.
    // A line too wide breaks where wordBreak says; the next line then drops its leading
    // spaces. Control lines are collected as in modes 1 and 2.
    void collectWords() {
        line_.clear();
        drawn_.clear();
        units_.clear();
        commandLength_ = std::string::npos;
        StoredBytes bytes(text_, k_,
                          s_.mode == LineMode::WordWrap ? LineFeeds::EndLine
                                                        : LineFeeds::SkipOrSpace,
                          cp_);
        bool skipping = continues_;
        for (;;) {
            TextUnit u;
            if (readUnit(bytes, cp_, u) != StoredBytes::Result::Byte) {
                k_ = bytes.position();
                continues_ = false;
                return;
            }
            if (skipping) {
                if (u.kind == UnitKind::Space) continue;
                // Escapes go with the word behind them; whatever else stops the skipping.
                if (u.kind != UnitKind::Escape) skipping = false;
            }
            if (units_.empty() && u.kind == UnitKind::Single && u.bytes[0] == kControlMark) {
                k_ = u.textStart;
                collectCharacters(s_.mode == LineMode::WordWrap ? LineMode::AutoTurn
                                                                : LineMode::IgnoreEnter);
                continues_ = false;
                return;
            }
            if (line_.size() + u.count > kMaxLineBytes) {
                breakBefore(u);
                return;
            }
            units_.push_back(u);
            line_.append(u.bytes, u.count);
            drawn_.append(u.bytes, u.drawnCount());
            if (!u.visible()) continue;
            if (measure(drawn_, &bytes) <= s_.displayWidth) continue;
            units_.pop_back();
            line_.resize(line_.size() - u.count);
            drawn_.resize(drawn_.size() - u.drawnCount());
            breakBefore(u);
            return;
        }
    }

    // Ends the line before the unit over, at the last place wordBreak allows.
    void breakBefore(const TextUnit& over) {
        const size_t keep = wordBreak(units_, over, cp_);
        size_t lineBytes = 0;
        size_t drawnBytes = 0;
        for (size_t i = 0; i < keep; ++i) {
            lineBytes += units_[i].count;
            drawnBytes += units_[i].drawnCount();
        }
        line_.resize(lineBytes);
        drawn_.resize(drawnBytes);
        k_ = keep < units_.size() ? units_[keep].textStart : over.textStart;
        units_.resize(keep);
        continues_ = true;
    }

    void carryOut() {
        const ControlCommand command =
            parseControlLine(line_.data(), std::min(line_.size(), commandLength_));
        switch (command.kind) {
            case ControlCommand::Kind::FontSize:
                if (command.hasSize) p_.currentFontSize = command.fontSize;
                if (measurer_) measurer_->selectFont(p_.currentFont, p_.currentFontSize);
                ahead_.clear();  // its widths were of the previous font
                ++aheadVersion_;
                prefixesOffered_ = true;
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

    // Where line_ starts as its alignment puts it, by its drawn width.
    int32_t startColumn() {
        const LineAlign align = p_.currentEffects.align;
        if (align == LineAlign::Left || line_.empty() || !measurer_) return 0;
        const bool atBreak = wrapsWords(s_.mode) && continues_;
        return alignedX(align, s_.displayWidth, drawnWidth(line_.str(), atBreak, *measurer_, cp_));
    }

    void writeEntry(int32_t x, int64_t width) {
        if (!line_.empty()) travel_.addLine(x, width);
        TextLine& entry = p_.lineTable[placed_];
        entry.x = x;
        entry.y = clampToInt32(y_);
        entry.fontSize = p_.currentFontSize;
        entry.textColor = p_.currentTextColor;
        entry.backColor = p_.currentBackColor;
        entry.font = p_.currentFont;
        entry.text = line_.str();
        entry.effects = p_.currentEffects;
    }

    // Places line_ as the next line; true when the page is full.
    bool placeLine() {
        const LineBytes& measured = wrapsWords(s_.mode) ? drawn_ : line_;
        const int64_t cx = measure(measured, nullptr);
        lastLine_ = measured.size();
        if (!line_.empty() && placed_ == 0) {
            const bool short2 = dropsLineFeeds(s_.mode) && cx < s_.displayWidth;
            p_.firstLineExtent = clampToInt32(short2 ? s_.displayWidth + cx : cx);
        }
        const int32_t x = startColumn();
        if (placed_ > 0) y_ += s_.lineSpace;
        const int64_t size = p_.currentFontSize;
        if (y_ + size - top_ <= s_.displayHeight) {
            writeEntry(x, cx);
            y_ += size;
            ++placed_;
            consumed_ = k_;
            p_.lineContinues = continues_;
            if (y_ - top_ < s_.displayHeight && placed_ < kLineTableSize) return false;
            p_.carryRows = 0;
            return true;
        }
        if (s_.splitLastLine) {
            // The line is shown cut at the page bottom; the next page starts with it again,
            // shifted up by the rows shown here.
            writeEntry(x, cx);
            ++placed_;
            p_.carryRows = static_cast<int32_t>(
                std::clamp<int64_t>(s_.displayHeight - y_ + top_, 0, kMaxCarryRows));
        } else {
            p_.carryRows = 0;
        }
        return true;
    }

    PageCursor& p_;
    const std::string& text_;
    TextMeasurer* measurer_;
    const PageSettings s_;
    const TextCodePage& cp_;
    int64_t y_;         // top row of the next line
    const int64_t top_; // rows the page's text area is shifted up by
    size_t k_ = 0;      // next byte of text_
    size_t consumed_ = 0;
    int32_t placed_ = 0;
    bool leadPending_ = false;  // a lead byte was stored and its trail byte is still to come
    bool continues_;            // the line being collected follows a word-wrap break
    LineBytes line_;
    LineBytes drawn_;              // word-wrap modes: what line_ draws, escapes left out
    std::vector<TextUnit> units_;  // word-wrap modes: the units of line_
    std::string ahead_;                // bytes whose prefix widths aheadWidths_ holds
    std::vector<int32_t> aheadWidths_;
    uint64_t aheadVersion_ = 1;        // changes whenever ahead_ does
    size_t lastLine_ = 0;              // bytes of the line placed last
    bool aheadMeasured_ = false;       // false: the measurer gave no prefix widths for them
    bool prefixesOffered_ = true;      // false once the measurer gave none in this font
    size_t commandLength_ = std::string::npos;
    PageTravel travel_;  // how far right the placed lines reach
};

}  // namespace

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
    return PageBuilder(cursor, text, measurer, settings).run();
}

}  // namespace qel
