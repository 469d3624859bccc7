#include "render/TextUnits.h"

#include "render/ColorCodes.h"

namespace qel {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kBackslash = 0x5C;

bool isDigit(uint8_t b) { return b >= '0' && b <= '9'; }

}  // namespace

bool StoredBytes::startsSingleByteCharacter(size_t index) const {
    const std::string& t = *text_;
    while (index < t.size() && (t[index] == kCr || t[index] == 0)) ++index;
    if (index >= t.size()) return false;
    const auto b = static_cast<uint8_t>(t[index]);
    return b > kSpace && b != 0x7F && !codePage_->isLeadByte(b);
}

StoredBytes::Result StoredBytes::next(uint8_t& byte, size_t& at) {
    const std::string& t = *text_;
    while (k_ < t.size()) {
        const auto b = static_cast<uint8_t>(t[k_]);
        at = k_++;
        if (b == kCr || b == 0) continue;
        if (b == kLf) {
            if (lineFeeds_ == LineFeeds::EndLine) return Result::LineEnd;
            if (lineFeeds_ == LineFeeds::Skip || !afterSingle_ || !startsSingleByteCharacter(k_))
                continue;
            byte = kSpace;
            afterSingle_ = false;
            return Result::Byte;
        }
        if (afterLead_) {
            afterLead_ = false;
            afterSingle_ = false;
        } else {
            afterLead_ = codePage_->isLeadByte(b);
            afterSingle_ = !afterLead_ && b > kSpace && b != 0x7F;
        }
        byte = b;
        return Result::Byte;
    }
    return Result::TextEnd;
}

size_t escapeLength(StoredBytes bytes) {
    uint8_t b = 0;
    size_t at = 0;
    if (bytes.next(b, at) != StoredBytes::Result::Byte) return 1;
    ColorValue color = 0;
    if (letterColor(static_cast<char>(b), color)) return 2;
    if (b != 'c' && b != 'C') return 1;
    for (size_t i = 0; i < kColorDigits; ++i) {
        if (bytes.next(b, at) != StoredBytes::Result::Byte || !isDigit(b)) return 1;
    }
    return 2 + kColorDigits;
}

StoredBytes::Result readUnit(StoredBytes& bytes, const TextCodePage& codePage, TextUnit& unit) {
    uint8_t b = 0;
    size_t at = 0;
    const StoredBytes::Result first = bytes.next(b, at);
    if (first != StoredBytes::Result::Byte) return first;
    unit.textStart = at;
    unit.bytes[0] = static_cast<char>(b);
    unit.count = 1;
    if (codePage.isLeadByte(b)) {
        unit.kind = UnitKind::Single;  // a lead byte at the line's end stands alone
        StoredBytes rest = bytes;
        uint8_t trail = 0;
        if (rest.next(trail, at) == StoredBytes::Result::Byte) {
            bytes = rest;
            unit.bytes[1] = static_cast<char>(trail);
            unit.count = 2;
            unit.kind = UnitKind::Double;
        }
    } else if (b == kSpace) {
        unit.kind = UnitKind::Space;
    } else if (b == kBackslash) {
        const size_t length = escapeLength(bytes);
        unit.kind = length > 1 ? UnitKind::Escape : UnitKind::Backslash;
        while (unit.count < length) {
            bytes.next(b, at);
            unit.bytes[unit.count++] = static_cast<char>(b);
        }
    } else {
        unit.kind = UnitKind::Single;
    }
    unit.textEnd = bytes.position();
    return StoredBytes::Result::Byte;
}

}  // namespace qel
