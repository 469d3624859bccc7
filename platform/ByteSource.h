// Bytes that a reader takes at offsets of its choosing: an open file or a block in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/File.h"

namespace qel {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t length() = 0;
    // Copies up to count bytes from offset on; returns how many there were (fewer at the
    // end). A file the operating system fails to seek or read throws FileError.
    virtual size_t readAt(uint64_t offset, void* buffer, size_t count) = 0;
};

class MemoryBytes : public ByteSource {
public:
    MemoryBytes(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    uint64_t length() override { return size_; }
    size_t readAt(uint64_t offset, void* buffer, size_t count) override {
        if (offset >= size_) return 0;
        const size_t n = count < size_ - offset ? count : static_cast<size_t>(size_ - offset);
        if (n > 0) std::memcpy(buffer, data_ + offset, n);
        return n;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

// An open file; the file stays the caller's.
class FileBytes : public ByteSource {
public:
    explicit FileBytes(File& file) : file_(file) {}
    uint64_t length() override { return file_.length(); }
    size_t readAt(uint64_t offset, void* buffer, size_t count) override {
        file_.seek(offset);
        return file_.read(buffer, count);
    }

private:
    File& file_;
};

}  // namespace qel
