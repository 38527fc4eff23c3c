#pragma once
// A settable local wall clock with the awake clock beside it, stepped by hand so that
// time-based tests need no sleep. Time passing moves both; setting the wall clock or a
// suspend moves the wall clock alone.
#include <cstdint>

#include "core/time/DateTime.h"
#include "platform/AwakeClock.h"

namespace kelvaro {

class FakeClock : public Clock, public AwakeClock {
public:
    FakeClock() = default;
    explicit FakeClock(DateTime start) { set(start); }

    DateTime now() const override { return fromMilliseconds(ms_); }
    std::int64_t awakeMs() const override { return awakeMs_; }

    // The wall clock set: the awake clock stays.
    void set(DateTime value) { ms_ = toMilliseconds(value); }
    void set(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
        set(encodeDateTime({year, month, day, hour, minute, second, millisecond}));
    }
    void advanceMs(std::int64_t milliseconds) {
        ms_ += milliseconds;
        awakeMs_ += milliseconds;
    }
    void advanceSeconds(std::int64_t seconds) { advanceMs(seconds * 1000); }
    // The machine asleep: the wall clock goes on, the awake clock stands.
    void sleepSeconds(std::int64_t seconds) { ms_ += seconds * 1000; }
    std::int64_t milliseconds() const { return ms_; }

private:
    std::int64_t ms_ = 0;
    std::int64_t awakeMs_ = 1'000'000;
};

// The core owns its awake clock; this one reads a test's clock, which the core owns too.
class AwakeRelay : public AwakeClock {
public:
    explicit AwakeRelay(const FakeClock& clock) : clock_(clock) {}
    std::int64_t awakeMs() const override { return clock_.awakeMs(); }

private:
    const FakeClock& clock_;
};

}  // namespace kelvaro
