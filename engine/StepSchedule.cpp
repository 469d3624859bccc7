/*
 * Decides from clock readings alone when a step is due and when the worker wakes. beginTick fixes
 * the moment that stepDue and stepMade judge by, so it comes first in each tick. lastDue_ carries
 * the pace from step to step, while stepped_ lasts one tick.
 */
#include "engine/StepSchedule.h"

namespace qel {

void StepSchedule::start(uint64_t now) {
    lastDue_ = now;
    tickBegan_ = now;
}

void StepSchedule::beginTick(uint64_t now) {
    tickBegan_ = now;
    stepped_ = false;
}

uint64_t StepSchedule::nextDue(uint32_t frameIntervalMs) const {
    return lastDue_ + periodOf(frameIntervalMs);
}

bool StepSchedule::stepDue(uint32_t frameIntervalMs) const {
    return microsecondsBetween(tickBegan_, nextDue(frameIntervalMs)) <=
           static_cast<int64_t>(kEarlyMicroseconds);
}

void StepSchedule::stepMade(uint32_t frameIntervalMs) {
    const uint64_t due = nextDue(frameIntervalMs);
    const int64_t late = microsecondsBetween(due, tickBegan_);
    // With a period of 10000 and a step due at 20000, a tick begun at 23000 leaves the next due at
    // 30000; one begun at 31000 moves it to 41000.
    lastDue_ = late >= static_cast<int64_t>(periodOf(frameIntervalMs)) ? tickBegan_ : due;
    stepped_ = true;
}

uint64_t StepSchedule::wakeAfterTick(uint32_t frameIntervalMs, bool movedOn,
                                     uint64_t now) const {
    if (movedOn) return now;
    uint64_t tick = tickBegan_ + kTickMicroseconds;
    if (microsecondsBetween(now, tick) < static_cast<int64_t>(kShortestTickSleep))
        tick = now + kShortestTickSleep;
    // A tick makes one step at most, so after a step the next is always worth a wake.
    if (!stepped_ && stepDue(frameIntervalMs)) return tick;
    const uint64_t due = nextDue(frameIntervalMs);
    // The shortest sleep bounds only the tick: a due time already past is returned as it is, and
    // the wait ends at once.
    return microsecondsBetween(tick, due) < 0 ? due : tick;
}

bool StepSchedule::wakesForStep(uint32_t frameIntervalMs, bool movedOn, uint64_t now) const {
    if (movedOn) return false;
    if (!stepped_ && stepDue(frameIntervalMs)) return false;
    return wakeAfterTick(frameIntervalMs, movedOn, now) == nextDue(frameIntervalMs);
}

}  // namespace qel
