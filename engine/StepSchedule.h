// When the worker makes its next transition step and runs its next tick, on the services'
// microsecond clock. Readings wrap at 2^64: every comparison is of a difference taken modulo
// 2^64 and read as signed, so the wrap never stalls nor hurries anything.
//
// Steps fall due one period apart, the period being the frame interval but never less than
// one tick (10 ms). Each step falls due one period after the previous step's due time, not
// after the moment the tick ran it: neither the tick grid nor a late wake shifts the pace,
// and over any stretch the steps made are the time passed over the period, within one. A
// late step is followed by the next one on time, without a burst to catch up; one late by a
// whole period or more has lost its place, and the next falls due one period after it.
//
// Between steps the worker still ticks every 10 ms (a held page, a pause, the request of the
// next page need the ticks), and a tick that moved the page state on is followed at once by
// the next, so that the ticks of a page change run between two steps, not in their place.
//
// One tick, as the worker runs it:
//     schedule.beginTick(services.microseconds());
//     ... if (schedule.stepDue(interval)) { step; schedule.stepMade(interval); } ...
//     const uint64_t wake = schedule.wakeAfterTick(interval, movedOn, services.microseconds());
//     if (schedule.wakesForStep(interval, movedOn, services.microseconds()))
//         sleeper.sleepUntilStep(wake); else sleeper.sleepUntil(wake);
#pragma once

#include <cstdint>

namespace qel {

// later - earlier in microseconds, modulo 2^64 and read as signed.
constexpr int64_t microsecondsBetween(uint64_t earlier, uint64_t later) {
    return static_cast<int64_t>(later - earlier);
}

class StepSchedule {
public:
    static constexpr uint64_t kTickMicroseconds = 10000;
    // A step may be taken this long before its due time, so that a timer that fires a little
    // early does not cost a second wake.
    static constexpr uint64_t kEarlyMicroseconds = 200;
    // A tick that ran past the next tick's time is followed after this much, never at once:
    // a worker whose ticks overrun still leaves the processor to others now and then.
    static constexpr uint64_t kShortestTickSleep = 1000;

    // The step period of a frame interval in milliseconds: never less than one tick.
    static constexpr uint64_t periodOf(uint32_t frameIntervalMs) {
        const uint64_t period = uint64_t{frameIntervalMs} * 1000;
        return period > kTickMicroseconds ? period : kTickMicroseconds;
    }

    // The loop starts at now: the first step falls due one period later.
    void start(uint64_t now);
    // A tick begins at now; its step decision and the times it passes on are taken from it.
    void beginTick(uint64_t now);

    // When the next step falls due, for the interval as it stands now.
    uint64_t nextDue(uint32_t frameIntervalMs) const;
    // Whether a step is due at the start of the current tick.
    bool stepDue(uint32_t frameIntervalMs) const;
    // The current tick made a step: the next one falls due a period after this one's due
    // time, or, when this one was a period or more late, a period after it was made.
    void stepMade(uint32_t frameIntervalMs);

    // When the worker wakes after the current tick, now being the clock at its end:
    // - at once when movedOn (the tick changed the page state and the next tick needs no
    //   time to pass);
    // - else at the earlier of the next tick (one tick after this one began, at least
    //   kShortestTickSleep from now) and the next step's due time, unless that step was
    //   already due when this tick began and the tick made none: the state machine wants
    //   no step then, and the tick that changes its mind comes at once (movedOn).
    uint64_t wakeAfterTick(uint32_t frameIntervalMs, bool movedOn, uint64_t now) const;
    // Whether that wake is for the next step's due time (and so worth a precise wait:
    // PreciseSleeper::sleepUntilStep) rather than for a tick, or at once.
    bool wakesForStep(uint32_t frameIntervalMs, bool movedOn, uint64_t now) const;

private:
    uint64_t lastDue_ = 0;    // due time of the last step, or the loop start
    uint64_t tickBegan_ = 0;  // start of the current tick
    bool stepped_ = false;    // the current tick made a step
};

}  // namespace qel
