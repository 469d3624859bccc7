// A 32-bit value that the host thread writes and the worker thread reads while a playback
// runs. Each access is whole; no ordering beyond that is needed for settings.
#pragma once

#include <atomic>

namespace qel {

template <typename T>
class RelaxedAtomic {
public:
    constexpr RelaxedAtomic(T v = T()) : value_(v) {}
    RelaxedAtomic(const RelaxedAtomic& other) : value_(other.load()) {}
    RelaxedAtomic& operator=(const RelaxedAtomic& other) {
        store(other.load());
        return *this;
    }
    RelaxedAtomic& operator=(T v) {
        store(v);
        return *this;
    }
    operator T() const { return load(); }
    T load() const { return value_.load(std::memory_order_relaxed); }
    void store(T v) { value_.store(v, std::memory_order_relaxed); }

private:
    std::atomic<T> value_;
};

}  // namespace qel
