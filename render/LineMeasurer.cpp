#include "render/LineMeasurer.h"

#include <algorithm>

#include "render/CollectedLine.h"

namespace qel {

int32_t LineMeasurer::plainWidth(const LineBytes& bytes) {
    return measurer_ ? measurer_->width(bytes.data(), bytes.size()) : 0;
}

int32_t LineMeasurer::width(const LineBytes& bytes, const UnitReader* ahead) {
    const size_t n = bytes.size();
    if (!measurer_ || n == 0 || !prefixesOffered_) return plainWidth(bytes);
    // Only the bytes since the last comparison with this look-ahead need comparing.
    const size_t same = bytes.unchangedSince(aheadVersion_);
    const bool known =
        n <= ahead_.size() && ahead_.compare(same, n - same, bytes.data() + same, n - same) == 0;
    if (!known) {
        if (!ahead) return plainWidth(bytes);
        measureAhead(bytes.str(), *ahead);
        // A measurer that gives no prefix widths is not asked again in this font.
        if (!aheadMeasured_) prefixesOffered_ = false;
    }
    bytes.markCompared(aheadVersion_);
    return aheadMeasured_ ? aheadWidths_[n - 1] : plainWidth(bytes);
}

// bytes followed by the bytes the line can still take, as the collectors would add them:
// at least 64, at least as many as it holds, and a little more than the line before took,
// so that a line as long as the one before is measured in one call and a longer one in a
// few whose lengths add up to about twice its own.
void LineMeasurer::measureAhead(const std::string& bytes, UnitReader rest) {
    const size_t limit = std::min(
        kMaxLineBytes, std::max<size_t>({64, 2 * bytes.size(), lastLine_ + lastLine_ / 4}));
    ahead_ = bytes;
    ++aheadVersion_;
    if (drawnOnly_) {
        TextUnit u;
        while (ahead_.size() < limit && rest.read(u) == ReadStep::Character)
            appendShort(ahead_, u.bytes, u.drawnCount());
    } else {
        // Every stored byte, escapes included: character by character is enough.
        TextCharacter c;
        while (ahead_.size() < limit && rest.readCharacter(c) == ReadStep::Character)
            appendShort(ahead_, c.bytes, std::min<size_t>(c.count, limit - ahead_.size()));
    }
    aheadWidths_.resize(ahead_.size());
    aheadMeasured_ = measurer_->prefixWidths(ahead_.data(), ahead_.size(), aheadWidths_.data());
}

void LineMeasurer::selectFont(const FontRecord& font, int32_t size) {
    if (measurer_) measurer_->selectFont(font, size);
    ahead_.clear();
    ++aheadVersion_;
    prefixesOffered_ = true;
}

}  // namespace qel
