/*
 * Reads the awake time in 100 ns units; 25,000,000 units give 2,500 ms.
 */
#include "platform/windows/WindowsAwakeClock.h"

#include <windows.h>

namespace kelvaro {

std::int64_t WindowsAwakeClock::awakeMs() const {
    ULONGLONG units = 0;  // of 100 ns
    QueryUnbiasedInterruptTime(&units);
    return static_cast<std::int64_t>(units / 10'000);
}

}  // namespace kelvaro
