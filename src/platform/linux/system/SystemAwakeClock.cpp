#include "platform/linux/system/SystemAwakeClock.h"

#include <time.h>

namespace kelvaro {

// Seconds times 1000 plus whole milliseconds of the nanoseconds, as one signed count.
std::int64_t SystemAwakeClock::awakeMs() const {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace kelvaro
