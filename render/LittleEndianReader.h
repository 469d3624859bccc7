// Little-endian fields out of a byte span, bounds-checked: a field that does not lie wholly
// inside the span reads as 0, so a caller never reads past its buffer. Callers that must
// tell a missing field from a zero one ask has() first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qel {

class LittleEndianReader {
public:
    LittleEndianReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool has(size_t offset, size_t count) const {
        return offset <= size_ && count <= size_ - offset;
    }

    uint8_t u8(size_t offset) const { return has(offset, 1) ? data_[offset] : 0; }

    uint16_t u16(size_t offset) const {
        if (!has(offset, 2)) return 0;
        return static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }

    uint32_t u32(size_t offset) const {
        if (!has(offset, 4)) return 0;
        return static_cast<uint32_t>(data_[offset]) |
               (static_cast<uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<uint32_t>(data_[offset + 3]) << 24);
    }

    int32_t i32(size_t offset) const { return static_cast<int32_t>(u32(offset)); }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace qel
