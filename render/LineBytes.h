// The bytes of a line while the layout collects it. Besides the bytes it keeps count of how
// many at its start are as they were when the layout last compared them with its measured
// look-ahead (and which look-ahead that was), so that a line that has only grown since is
// compared over its new bytes alone.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qel {

constexpr size_t kMaxLineBytes = 510;  // bytes a line keeps; the rest of it is read and lost

// Appends n bytes; most characters are one byte, which push_back adds in line.
inline void appendShort(std::string& s, const char* bytes, size_t n) {
    if (n == 1)
        s.push_back(bytes[0]);
    else
        s.append(bytes, n);
}

class LineBytes {
public:
    void reserve(size_t n) { s_.reserve(n); }
    bool empty() const { return s_.empty(); }
    size_t size() const { return s_.size(); }
    const char* data() const { return s_.data(); }
    char operator[](size_t i) const { return s_[i]; }
    const std::string& str() const { return s_; }

    void clear() {
        s_.clear();
        unchanged_ = 0;
    }
    void resize(size_t n) {
        s_.resize(n);
        unchanged_ = std::min(unchanged_, n);
    }
    void push_back(char c) { s_.push_back(c); }
    void append(const char* bytes, size_t n) { appendShort(s_, bytes, n); }

    // Bytes at the start unchanged since markCompared(against); 0 after a mark against
    // another look-ahead.
    size_t unchangedSince(uint64_t against) const {
        return against == comparedWith_ ? std::min(unchanged_, s_.size()) : 0;
    }
    void markCompared(uint64_t against) const {
        comparedWith_ = against;
        unchanged_ = s_.size();
    }

private:
    std::string s_;
    // What the last comparison saw; not part of the bytes.
    mutable size_t unchanged_ = 0;
    mutable uint64_t comparedWith_ = 0;
};

}  // namespace qel
