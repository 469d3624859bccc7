#include "render/PageBuilder.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "render/ControlLine.h"

namespace qel {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr char kControlMark = '_';

int32_t clampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

class PageBuilder {
public:
    PageBuilder(PageCursor& cursor, const std::string& text, TextMeasurer* measurer,
                const PageSettings& settings)
        : p_(cursor), text_(text), measurer_(measurer), s_(settings), y_(settings.top),
          top_(cursor.pageTopOffset) {
        line_.reserve(kMaxLineBytes);
    }

    size_t run() {
        for (;;) {
            collectLine();
            if (isControlLine()) {
                carryOut();
                continue;
            }
            if (placeLine()) break;
        }
        p_.lineCount = placed_;
        return consumed_;
    }

private:
    bool isControlLine() const { return !line_.empty() && line_[0] == kControlMark; }

    int32_t width(const std::string& bytes) {
        return measurer_ ? measurer_->width(bytes.data(), bytes.size()) : 0;
    }

    // The width of line_. Where the measurer gives the widths of all prefixes at once, the
    // line's bytes still to come are measured together in one call when the line first
    // needs a width (lookAhead), and each later width of the growing line is looked up.
    int32_t lineWidth(bool lookAhead) {
        const size_t n = line_.size();
        if (!measurer_ || n == 0) return width(line_);
        const bool known = n <= ahead_.size() && ahead_.compare(0, n, line_) == 0;
        if (!known) {
            if (!lookAhead) return width(line_);
            measureAhead();
        }
        return aheadMeasured_ ? aheadWidths_[n - 1] : width(line_);
    }

    // line_ followed by the bytes the line can still take, as collectLine would add them:
    // at least 64 and at least as many as it holds, so a long line is measured in a few
    // calls whose lengths add up to about twice its own.
    void measureAhead() {
        const size_t limit = std::min(kMaxLineBytes, std::max<size_t>(64, 2 * line_.size()));
        ahead_ = line_;
        for (size_t i = k_; i < text_.size() && ahead_.size() < limit; ++i) {
            const uint8_t b = static_cast<uint8_t>(text_[i]);
            if (b == kCr || b == 0) continue;
            if (b == kLf) {
                if (s_.mode != LineMode::IgnoreEnter) break;
                continue;
            }
            ahead_.push_back(static_cast<char>(b));
        }
        aheadWidths_.resize(ahead_.size());
        aheadMeasured_ = measurer_->prefixWidths(ahead_.data(), ahead_.size(),
                                                 aheadWidths_.data());
    }

    // Collects the next line into line_, from text byte k_ on, until it ends.
    void collectLine() {
        line_.clear();
        commandLength_ = std::string::npos;
        bool widthEnded = false;  // a control line the width test ended: it runs to its LF
        size_t charStart = k_;        // text index where the character being collected began
        size_t charLineStart = 0;     // line_ size when it began
        while (k_ < text_.size()) {
            const uint8_t b = static_cast<uint8_t>(text_[k_]);
            const size_t at = k_++;
            // Within a run of bytes >= 0x80 they pair up: lead, trail, lead, trail...
            // Any byte below 0x80 ends the run.
            leadPending_ = b >= 0x80 ? !leadPending_ : false;
            if (b == kCr || b == 0) continue;
            if (b == kLf) {
                if (s_.mode != LineMode::IgnoreEnter || isControlLine()) return;
                continue;
            }
            if (b < 0x80 || leadPending_) {
                charStart = at;
                charLineStart = line_.size();
            }
            if (line_.size() < kMaxLineBytes) line_.push_back(static_cast<char>(b));
            if (s_.mode == LineMode::Cut || widthEnded || leadPending_) continue;

            const int32_t w = lineWidth(true);
            if (w < s_.displayWidth) continue;
            if (w == s_.displayWidth && s_.mode == LineMode::AutoTurn) continue;
            if (w > s_.displayWidth) {
                // The character that overflowed starts the next line.
                line_.resize(std::min(line_.size(), charLineStart));
                k_ = charStart;
                leadPending_ = false;
            }
            if (!isControlLine()) return;
            // The command is what fitted before the cut; the rest of the line is still consumed.
            widthEnded = true;
            commandLength_ = line_.size();
        }
    }

    void carryOut() {
        const ControlCommand command =
            parseControlLine(line_.data(), std::min(line_.size(), commandLength_));
        switch (command.kind) {
            case ControlCommand::Kind::FontSize:
                if (command.hasSize) p_.currentFontSize = command.fontSize;
                if (measurer_) measurer_->selectFont(p_.currentFont, p_.currentFontSize);
                ahead_.clear();  // its widths were of the previous font
                break;
            case ControlCommand::Kind::TextColor:
                p_.currentTextColor = command.color;
                break;
            case ControlCommand::Kind::None:
                break;
        }
    }

    void writeEntry() {
        TextLine& entry = p_.lineTable[placed_];
        entry.x = 0;
        entry.y = clampToInt32(y_);
        entry.fontSize = p_.currentFontSize;
        entry.textColor = p_.currentTextColor;
        entry.backColor = p_.currentBackColor;
        entry.font = p_.currentFont;
        entry.text = line_;
    }

    // Places line_ as the next line; true when the page is full.
    bool placeLine() {
        const int64_t cx = lineWidth(false);
        if (!line_.empty() && placed_ == 0) {
            const bool short2 = s_.mode == LineMode::IgnoreEnter && cx < s_.displayWidth;
            p_.firstLineExtent = clampToInt32(short2 ? s_.displayWidth + cx : cx);
        }
        if (placed_ > 0) y_ += s_.lineSpace;
        const int64_t size = p_.currentFontSize;
        if (y_ + size - top_ <= s_.displayHeight) {
            writeEntry();
            y_ += size;
            ++placed_;
            consumed_ = k_;
            if (y_ - top_ < s_.displayHeight && placed_ < kLineTableSize) return false;
            p_.carryRows = 0;
            return true;
        }
        if (s_.splitLastLine) {
            // The line is shown cut at the page bottom; the next page starts with it again,
            // shifted up by the rows shown here.
            writeEntry();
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
    int64_t y_;         // top row of the next line
    const int64_t top_; // rows the page's text area is shifted up by
    size_t k_ = 0;      // next byte of text_
    size_t consumed_ = 0;
    int32_t placed_ = 0;
    bool leadPending_ = false;  // a lead byte was the last byte >= 0x80
    std::string line_;
    std::string ahead_;                // bytes whose prefix widths aheadWidths_ holds
    std::vector<int32_t> aheadWidths_;
    bool aheadMeasured_ = false;       // false: the measurer gave no prefix widths for them
    size_t commandLength_ = std::string::npos;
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
    }
}

size_t layOutPage(PageCursor& cursor, const std::string& text, TextMeasurer* measurer,
                  const PageSettings& settings) {
    return PageBuilder(cursor, text, measurer, settings).run();
}

}  // namespace qel
