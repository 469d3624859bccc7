// A waitable timer of the kernel for the waits of one thread: of high resolution where the
// system has one (Windows 10 1803 and later), else a plain one. Windows only.
#pragma once

#include <cstdint>

namespace qel {

class WaitableTimer {
public:
    WaitableTimer();  // without any timer (creation failed), wait() reports false
    ~WaitableTimer();
    WaitableTimer(const WaitableTimer&) = delete;
    WaitableTimer& operator=(const WaitableTimer&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    bool highResolution() const { return highResolution_; }

    // Waits for the given microseconds (rounded to the timer's 100 ns units). False when
    // there is no timer or it could not be set or waited for: the caller waits another way.
    bool wait(uint64_t microseconds);

private:
    void* handle_ = nullptr;
    bool highResolution_ = false;
};

}  // namespace qel
