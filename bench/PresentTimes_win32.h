// The times at which a loaded module presents new frames, taken at the moment it calls
// StretchDIBits (PresentWitness), on the performance counter: exact to the microsecond, where
// a read-back of the window knows a frame only to within the time between two reads. A frame
// counts as new when a sample of it (eight rows, eight columns) differs from the frame
// presented before, so that a held frame shown again does not count.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "tests/win32/PresentWitness.h"

namespace qel::bench {

class PresentTimes {
public:
    explicit PresentTimes(HMODULE module);
    explicit operator bool() const { return witness_ && witness_->installed(); }
    // The times of the new frames so far, in milliseconds on the performance counter.
    std::vector<double> times();
    // How long the StretchDIBits call of each new frame took, in milliseconds.
    std::vector<double> blits();
    size_t count();

private:
    void seen(const qeltest::PresentedFrame& frame);

    std::mutex lock_;
    std::vector<double> times_;
    std::vector<double> blits_;
    bool counted_ = false;  // the frame being presented is a new one
    uint64_t lastHash_ = 0;
    std::unique_ptr<qeltest::PresentWitness> witness_;  // last: removed first
};

// Milliseconds on the performance counter.
double counterMs();

}  // namespace qel::bench
