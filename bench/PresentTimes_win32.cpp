/*
 * Records when a module's blits bring a changed picture and how long those blits take. The witness
 * calls back twice per frame: the first callback timestamps and hashes the frame, the second
 * closes the measurement if the first found it new. Both callbacks and the getters share the
 * vectors under one lock, and the getters return copies, so a caller can read while frames still
 * arrive.
 */
#include "bench/PresentTimes_win32.h"

namespace qel::bench {

double counterMs() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    // Scaling in floating point keeps the multiplication by 1000 from overflowing the 64-bit
    // count.
    return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(frequency.QuadPart);
}

PresentTimes::PresentTimes(HMODULE module) {
    times_.reserve(1 << 16);
    blits_.reserve(1 << 16);
    witness_ = std::make_unique<qeltest::PresentWitness>(
        module, [this](const qeltest::PresentedFrame& frame) { seen(frame); },
        [this](const qeltest::PresentedFrame&) {
            const double at = counterMs();
            std::lock_guard<std::mutex> guard(lock_);
            // A repeated or unsupported frame leaves counted_ false and adds no duration, so
            // blits_ can be one entry shorter than times_ while a blit is running.
            if (counted_ && !times_.empty()) blits_.push_back(at - times_.back());
            counted_ = false;
        });
}

std::vector<double> PresentTimes::times() {
    std::lock_guard<std::mutex> guard(lock_);
    return times_;
}

std::vector<double> PresentTimes::blits() {
    std::lock_guard<std::mutex> guard(lock_);
    return blits_;
}

size_t PresentTimes::count() {
    std::lock_guard<std::mutex> guard(lock_);
    return times_.size();
}

void PresentTimes::seen(const qeltest::PresentedFrame& frame) {
    const double at = counterMs();
    if (!frame.bits || !frame.info || frame.info->bmiHeader.biBitCount != 32) return;
    const LONG w = frame.info->bmiHeader.biWidth;
    const LONG h = frame.info->bmiHeader.biHeight < 0 ? -frame.info->bmiHeader.biHeight
                                                      : frame.info->bmiHeader.biHeight;
    if (w <= 0 || h <= 0) return;
    const auto* bits = static_cast<const uint32_t*>(frame.bits);
    constexpr int kStrips = 8;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the sampled pixels
    for (int k = 0; k < kStrips; ++k) {
        // The samples lie at odd sixteenths, so they stay inside the frame: for h = 1080, rows 67
        // to 1012.
        const size_t y = static_cast<size_t>((2 * k + 1) * h / (2 * kStrips));
        const size_t x = static_cast<size_t>((2 * k + 1) * w / (2 * kStrips));
        // Rows of 32-bit pixels need no padding, so the stride is exactly w pixels.
        const uint32_t* row = bits + y * static_cast<size_t>(w);
        for (LONG i = 0; i < w; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
        for (LONG j = 0; j < h; ++j)
            hash = (hash ^ bits[static_cast<size_t>(j) * static_cast<size_t>(w) + x]) *
                   1099511628211ull;
    }
    std::lock_guard<std::mutex> guard(lock_);
    if (hash == lastHash_) return;
    lastHash_ = hash;
    times_.push_back(at);
    counted_ = true;
}

}  // namespace qel::bench
