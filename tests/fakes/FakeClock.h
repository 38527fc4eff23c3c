#pragma once
// A settable local wall clock, stepped by hand so that time-based tests need no sleep.
#include <cstdint>

#include "core/time/DateTime.h"

namespace kelvaro {

class FakeClock : public Clock {
public:
    FakeClock() = default;
    explicit FakeClock(DateTime start) { set(start); }

    DateTime now() const override { return fromMilliseconds(ms_); }

    void set(DateTime value) { ms_ = toMilliseconds(value); }
    void set(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
        set(encodeDateTime({year, month, day, hour, minute, second, millisecond}));
    }
    void advanceMs(std::int64_t milliseconds) { ms_ += milliseconds; }
    void advanceSeconds(std::int64_t seconds) { ms_ += seconds * 1000; }
    std::int64_t milliseconds() const { return ms_; }

private:
    std::int64_t ms_ = 0;
};

}  // namespace kelvaro
