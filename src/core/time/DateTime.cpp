/*
 * Converts between the program's DateTime, a double counting days from 1899-12-30 in local wall
 * time, and calendar fields, with std::chrono doing the calendar work on days counted from
 * 1970-01-01. Every split of a value into day and time of day goes through whole rounded
 * milliseconds and a floor division, so values before 1899-12-30 split the same way as later ones.
 */
#include "core/time/DateTime.h"

#include <chrono>
#include <cmath>

namespace kelvaro {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kUnixEpochDay = 25'569;

// Rounds towards minus infinity, unlike the built-in division: floorDiv(-21'600'000, kMsPerDay) is
// -1, not 0, so -0.25 decodes as 18:00 on 1899-12-29 with a positive remainder.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Proleptic Gregorian days since 1970-01-01.
std::int64_t daysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    // Days and months out of range roll over, as sys_days of an unnormalised date does.
    const year_month_day date{std::chrono::year{year}, std::chrono::month{1}, std::chrono::day{1}};
    // Month arithmetic on year_month_day carries into the year, so month 13 of 2023 becomes
    // January 2024; day 0 then steps back to the last day of the previous month.
    const sys_days first = sys_days{date + months{month - 1}};
    return (first + days{day - 1}).time_since_epoch().count();
}

void civilFromDays(std::int64_t z, CivilDateTime& out) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{z}}};
    out.year = static_cast<int>(date.year());
    out.month = static_cast<int>(static_cast<unsigned>(date.month()));
    out.day = static_cast<int>(static_cast<unsigned>(date.day()));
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

// The remainder after the floor division is always 0 to kMsPerDay - 1, so the hour comes out 0 to
// 23.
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

// Example: value 0 is day -25'569 from 1970-01-01, a Saturday, whose c_encoding 6 becomes 7.
int dayOfWeek(DateTime value) {
    const std::int64_t day = floorDiv(toMilliseconds(value), kMsPerDay) - kUnixEpochDay;
    const std::chrono::weekday weekday{std::chrono::sys_days{std::chrono::days{day}}};
    return static_cast<int>(weekday.c_encoding()) + 1;  // c_encoding: Sunday is 0
}

// Monday 1 becomes 2, and Sunday 7 becomes 7 % 7 + 1 = 1.
int dayOfWeekFromMonday(int mondayFirst) {
    return mondayFirst % 7 + 1;
}

DateTime incDay(DateTime value, int days) {
    return value + days;
}

// Example: from 1.0 to 2.9 is 1.9 days, which gives 1 in either order.
int daysBetween(DateTime a, DateTime b) {
    const std::int64_t difference = toMilliseconds(a) - toMilliseconds(b);
    return static_cast<int>((difference < 0 ? -difference : difference) / kMsPerDay);
}

}  // namespace kelvaro
