#include "platform/windows/WindowsClock.h"

#include <windows.h>

#include <cstdint>

namespace kelvaro {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 1601-01-01, where file times count from, to 1899-12-30.
constexpr std::int64_t kFileTimeEpochDays = 109'205;

}  // namespace

DateTime WindowsClock::now() const {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    // The local fields read as a file time: the system does the calendar, no zone applied.
    FILETIME asFileTime{};
    SystemTimeToFileTime(&local, &asFileTime);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = asFileTime.dwLowDateTime;
    ticks.HighPart = asFileTime.dwHighDateTime;
    const auto ms = static_cast<std::int64_t>(ticks.QuadPart / 10'000);
    return static_cast<double>(ms / kMsPerDay - kFileTimeEpochDays) +
           static_cast<double>(ms % kMsPerDay) / static_cast<double>(kMsPerDay);
}

}  // namespace kelvaro
