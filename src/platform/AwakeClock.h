#pragma once
// Time the machine has been awake: it stands still while the machine sleeps and does not
// move when the wall clock is set. A delay counts this, not the wall clock.
#include <cstdint>

namespace kelvaro {

class AwakeClock {
public:
    virtual ~AwakeClock() = default;
    // Milliseconds from an arbitrary start.
    virtual std::int64_t awakeMs() const = 0;
};

}  // namespace kelvaro
