#pragma once
// Local wall time, the only way the core learns the time.
namespace kelvaro {

// The one date-time type: days since 1899-12-30 as a double, the fraction being the time
// of day, in local wall time. Calendar arithmetic on it is in core/time/DateTime.h.
using DateTime = double;

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

}  // namespace kelvaro
