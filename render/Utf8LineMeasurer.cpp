/*
 * Measures UTF-8 bytes by decoding them into code points, handing those to the wide measurer and
 * mapping the results back onto bytes. The buffers in the object are overwritten by each call, so
 * concurrent calls on one measurer would corrupt each other.
 */
#include "render/Utf8LineMeasurer.h"

#include "render/UnicodeDecoder.h"

namespace qel {

void Utf8LineMeasurer::decode(const char* bytes, size_t count) {
    points_.clear();
    ends_.clear();
    size_t at = 0;
    while (at < count) {
        const DecodedCharacter d = readUtf8Character(bytes + at, count - at);
        if (d.status == DecodeStatus::Incomplete || d.status == DecodeStatus::End) break;
        at += d.length;
        points_.push_back(d.point);
        ends_.push_back(at);
    }
}

int32_t Utf8LineMeasurer::width(const char* bytes, size_t count) {
    if (!bytes || count == 0) return 0;
    decode(bytes, count);
    return points_.empty() ? 0 : wide_->width(points_.data(), points_.size());
}

bool Utf8LineMeasurer::prefixWidths(const char* bytes, size_t count, int32_t* widths) {
    if (!bytes) return false;
    decode(bytes, count);
    widths_.resize(points_.size());
    if (!points_.empty() && !wide_->prefixWidths(points_.data(), points_.size(), widths_.data()))
        return false;
    size_t point = 0;
    int32_t before = 0;
    for (size_t i = 0; i < count; ++i) {
        // The bytes E4 B8 AD 41 give ends_ 3 and 4; with prefix widths 16 and 24 the loop writes
        // 0, 0, 16, 24.
        if (point < ends_.size() && i + 1 == ends_[point]) before = widths_[point++];
        widths[i] = before;
    }
    return true;
}

}  // namespace qel
