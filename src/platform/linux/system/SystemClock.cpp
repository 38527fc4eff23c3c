#include "platform/linux/system/SystemClock.h"

#include <time.h>

#include <cstdint>

namespace kelvaro {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kUnixEpochDay = 25'569;

}  // namespace

DateTime SystemClock::now() const {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // Milliseconds since 1970-01-01 00:00 as the local wall clock reads them; the zone's
    // offset at this very moment, so a daylight-saving change is already in it.
    const std::int64_t wallMs = (static_cast<std::int64_t>(now.tv_sec) + local.tm_gmtoff) * 1000 +
                                now.tv_nsec / 1'000'000;
    std::int64_t day = wallMs / kMsPerDay;
    if (wallMs % kMsPerDay < 0) --day;
    const std::int64_t msOfDay = wallMs - day * kMsPerDay;
    return static_cast<double>(day + kUnixEpochDay) +
           static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
}

}  // namespace kelvaro
