// The defaults of the services seam that a platform may keep: a microsecond clock made from
// the pacing clock, and a waiter that sleeps whole milliseconds.
#include "engine/Services.h"

namespace qel {

namespace {

class MillisecondSleeper final : public PreciseSleeper {
public:
    explicit MillisecondSleeper(PlatformServices& services) : services_(services) {}
    void sleepUntil(uint64_t due) override {
        const int64_t left = static_cast<int64_t>(due - services_.microseconds());
        if (left <= 0) return;
        // Rounded up, so that the clock has reached due on return; never the value that
        // some platforms read as "for ever".
        const uint64_t ms = (static_cast<uint64_t>(left) + 999) / 1000;
        services_.sleep(ms < 0x7FFFFFFFu ? static_cast<uint32_t>(ms) : 0x7FFFFFFFu);
    }

private:
    PlatformServices& services_;
};

}  // namespace

uint64_t PlatformServices::microseconds() {
    const uint32_t now = pacingClock();
    uint64_t seen = pacingMilliseconds_.load();
    for (;;) {
        if (seen == kNotRead) {
            if (pacingMilliseconds_.compare_exchange_weak(seen, now)) return uint64_t{now} * 1000;
            continue;
        }
        // How far the 32-bit reading lies past the count, modulo 2^32. A reading taken
        // before one that another thread has already counted lies "behind" it: it counts
        // as the same moment, never as a jump of 49 days.
        const uint32_t ahead = now - static_cast<uint32_t>(seen);
        if (ahead >= 0x80000000u) return seen * 1000;
        if (pacingMilliseconds_.compare_exchange_weak(seen, seen + ahead))
            return (seen + ahead) * 1000;
    }
}

std::unique_ptr<PreciseSleeper> PlatformServices::createSleeper() {
    return std::make_unique<MillisecondSleeper>(*this);
}

}  // namespace qel
