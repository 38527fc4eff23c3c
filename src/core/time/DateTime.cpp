#include "core/time/DateTime.h"

#include <cmath>

namespace kelvaro {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kUnixEpochDay = 25'569;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Proleptic Gregorian days since 1970-01-01 (H. Hinnant's algorithm).
std::int64_t daysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

void civilFromDays(std::int64_t z, CivilDateTime& out) {
    z += 719'468;
    const std::int64_t era = floorDiv(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    out.year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    out.month = static_cast<int>(month);
    out.day = static_cast<int>(day);
}

}  // namespace

std::int64_t toMilliseconds(DateTime value) {
    return static_cast<std::int64_t>(std::llround(value * static_cast<double>(kMsPerDay)));
}

DateTime fromMilliseconds(std::int64_t ms) {
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

DateTime encodeDate(int year, int month, int day) {
    return static_cast<double>(daysFromCivil(year, month, day) + kUnixEpochDay);
}

DateTime encodeTime(int hour, int minute, int second, int millisecond) {
    return fromMilliseconds(((hour * 60LL + minute) * 60 + second) * 1000 + millisecond);
}

DateTime encodeDateTime(const CivilDateTime& c) {
    return encodeDate(c.year, c.month, c.day) +
           encodeTime(c.hour, c.minute, c.second, c.millisecond);
}

CivilDateTime decodeDateTime(DateTime value) {
    const std::int64_t ms = toMilliseconds(value);
    const std::int64_t day = floorDiv(ms, kMsPerDay);
    std::int64_t rest = ms - day * kMsPerDay;
    CivilDateTime c;
    civilFromDays(day - kUnixEpochDay, c);
    c.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    c.second = static_cast<int>(rest % 60);
    rest /= 60;
    c.minute = static_cast<int>(rest % 60);
    c.hour = static_cast<int>(rest / 60);
    return c;
}

DateTime dateOf(DateTime value) {
    return static_cast<double>(floorDiv(toMilliseconds(value), kMsPerDay));
}

DateTime timeOf(DateTime value) {
    const std::int64_t ms = toMilliseconds(value);
    return fromMilliseconds(ms - floorDiv(ms, kMsPerDay) * kMsPerDay);
}

int dayOfWeek(DateTime value) {
    // 1899-12-30 was a Saturday.
    const std::int64_t day = floorDiv(toMilliseconds(value), kMsPerDay);
    return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

int dayOfWeekFromMonday(int mondayFirst) {
    return mondayFirst % 7 + 1;
}

DateTime incDay(DateTime value, int days) {
    return value + days;
}

int daysBetween(DateTime a, DateTime b) {
    const std::int64_t difference = toMilliseconds(a) - toMilliseconds(b);
    return static_cast<int>((difference < 0 ? -difference : difference) / kMsPerDay);
}

}  // namespace kelvaro
