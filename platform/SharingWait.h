// The wait of a file open for another program that holds the file in a way our sharing
// refuses: the open is tried again and again until it is no longer refused or a time limit
// has passed on a 32-bit millisecond clock. The clock may wrap (the tick count does, every
// 49.7 days): the time waited is a difference modulo 2^32, so a wrap during the wait neither
// ends it early nor makes it endless.
#pragma once

#include <cstdint>

namespace qel {

enum class OpenAttempt {
    Opened,   // the file is open
    Refused,  // another program holds it: worth another try
    Failed,   // missing, no access, or any other reason that waiting does not change
};

// Calls attempt() until it does not report Refused, sleeping pauseMs between tries, and gives
// up once limitMs have passed since the first try (the last try coming at or after that
// moment). clock() returns milliseconds modulo 2^32; sleep(ms) waits. True when opened.
template <typename Attempt, typename Clock, typename Sleep>
bool openWhileRefused(Attempt attempt, Clock clock, Sleep sleep, uint32_t limitMs,
                      uint32_t pauseMs) {
    const uint32_t start = clock();
    for (;;) {
        const OpenAttempt result = attempt();
        if (result != OpenAttempt::Refused) return result == OpenAttempt::Opened;
        if (static_cast<uint32_t>(clock() - start) >= limitMs) return false;
        sleep(pauseMs);
    }
}

}  // namespace qel
