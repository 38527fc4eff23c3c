#pragma once
// Every conversion of a DateTime to and from calendar fields.
#include <cstdint>

#include "platform/Clock.h"

namespace kelvaro {

struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

DateTime encodeDate(int year, int month, int day);
DateTime encodeTime(int hour, int minute, int second, int millisecond = 0);
DateTime encodeDateTime(const CivilDateTime& civil);
// Rounded to the nearest millisecond first, so 07:59:59.9996 decodes as 08:00:00.000.
CivilDateTime decodeDateTime(DateTime value);
DateTime dateOf(DateTime value);  // midnight of that day
DateTime timeOf(DateTime value);  // the fraction alone
// 1 = Sunday ... 7 = Saturday (the program's own count).
int dayOfWeek(DateTime value);
// From a count with 1 = Monday ... 7 = Sunday (Qt's) to the program's own.
int dayOfWeekFromMonday(int mondayFirst);
DateTime incDay(DateTime value, int days);
// Whole days between two values: the absolute difference truncated towards zero.
int daysBetween(DateTime a, DateTime b);
// Whole milliseconds since 1899-12-30, rounded; the exact form for comparing moments.
std::int64_t toMilliseconds(DateTime value);
DateTime fromMilliseconds(std::int64_t milliseconds);

}  // namespace kelvaro
