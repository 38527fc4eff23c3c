/*
 * DateTime is a double counting days, with the fraction as the time of day, so .5 is noon and .25
 * is 06:00. These tests fix encoding and decoding across the calendar, the rounding to the
 * millisecond done before decoding or rendering, weekday numbering and whole-day differences. They
 * also cover the text forms parseTime, parseDate and parseDateTime accept and refuse, and how
 * FakeClock steps by milliseconds and seconds.
 */
#include <gtest/gtest.h>

#include "core/time/DateTime.h"
#include "core/time/TimeText.h"
#include "fakes/FakeClock.h"

namespace kelvaro {
namespace {

// Each case is checked both ways, so an encoding that decodes differently fails. The leap day and
// the cases with a fractional serial cover both the day count and the time fraction.
TEST(DateTimeTest, EncodesAndDecodesAcrossTheCalendar) {
    struct Case {
        CivilDateTime civil;
        double serial;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},    {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},  {{2000, 2, 29, 12, 0, 0, 0}, 36585.5},
        {{2024, 3, 7, 6, 0, 0, 0}, 45358.25}, {{2100, 3, 1, 0, 0, 0, 0}, 73110.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(encodeDateTime(c.civil), c.serial);
        EXPECT_EQ(decodeDateTime(c.serial), c.civil) << c.serial;
    }
}

TEST(DateTimeTest, DecodingRoundsToTheMillisecondFirst) {
    // 0.9996 seconds past 07:59:59 rounds to 08:00:00.000 before the fields are split, so the
    // result is not 07:59:59.
    const DateTime justBefore = encodeDate(2024, 1, 1) + encodeTime(7, 59, 59) + 0.9996 / 86400;
    EXPECT_EQ(decodeDateTime(justBefore), (CivilDateTime{2024, 1, 1, 8, 0, 0, 0}));
    // 86399.9998 seconds rounds up to 86400, which carries into the next day, and dateOf applies
    // the same rounding.
    const DateTime beforeMidnight = encodeDate(2024, 1, 1) + 86399.9998 / 86400;
    EXPECT_EQ(decodeDateTime(beforeMidnight), (CivilDateTime{2024, 1, 2, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(dateOf(beforeMidnight), encodeDate(2024, 1, 2));
}

// dayOfWeek returns 1 for Sunday through 7 for Saturday. The added 0.75 shows that the time of day
// never changes the weekday, and two weeks of offsets check the wrap.
TEST(DateTimeTest, WeekdaysCountFromSunday) {
    // 2024-01-07 was a Sunday.
    for (int offset = 0; offset < 14; ++offset)
        EXPECT_EQ(dayOfWeek(encodeDate(2024, 1, 7) + offset + 0.75), offset % 7 + 1);
    // dayOfWeekFromMonday turns Monday-first numbering into Sunday-first, so Monday 1 becomes 2
    // and Sunday 7 becomes 1.
    const int mondayFirst[] = {1, 2, 3, 4, 5, 6, 7};
    const int sundayFirst[] = {2, 3, 4, 5, 6, 7, 1};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(dayOfWeekFromMonday(mondayFirst[i]), sundayFirst[i]);
}

// The difference is truncated to whole days. Day 3 at midnight is 1.58 days after day 1 at 10:00,
// giving 1. Day 2 at midnight is 0.58 days after, giving 0.
TEST(DateTimeTest, WholeDaysBetweenTruncate) {
    const DateTime base = encodeDate(2024, 1, 1) + encodeTime(10, 0, 0);
    EXPECT_EQ(daysBetween(encodeDate(2024, 1, 3), base), 1);
    EXPECT_EQ(daysBetween(encodeDate(2024, 1, 2), base), 0);
    EXPECT_EQ(daysBetween(base, encodeDate(2024, 1, 8) + encodeTime(10, 0, 0)), 7);
    // incDay shifts by whole days and keeps the time of day, including across a year boundary.
    EXPECT_DOUBLE_EQ(incDay(base, -1), encodeDate(2023, 12, 31) + encodeTime(10, 0, 0));
}

TEST(TimeTextTest, RendersByTheRoundingRule) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {1.7, "00:00:01"},       {0.4, "00:00:00"},        {0.9996, "00:00:01"},
        {86399.999, "23:59:59"}, {86399.9996, "00:00:00"}, {8 * 3600 + 5 * 60 + 9, "08:05:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatTime(c.seconds / 86400), c.text) << c.seconds;
    EXPECT_EQ(formatDate(encodeDate(2024, 3, 7)), "2024-3-7");
    EXPECT_EQ(formatDateTime(encodeDate(2024, 12, 31) + encodeTime(21, 30, 5)),
              "2024-12-31 21:30:05");
}

// One, two or three colon-separated parts are accepted, with optional padding and surrounding
// spaces. An hour of 24, a minute or second of 60, a fourth part, an empty part or a sign makes
// the result empty.
TEST(TimeTextTest, ParsesTimesInEveryAcceptedForm) {
    struct Case {
        const char* text;
        std::optional<DateTime> value;
    };
    const Case cases[] = {
        {"0", encodeTime(0, 0, 0)},
        {"7", encodeTime(7, 0, 0)},
        {"7:05", encodeTime(7, 5, 0)},
        {"07:05:00", encodeTime(7, 5, 0)},
        {"7:05:00", encodeTime(7, 5, 0)},
        {" 23:59:59 ", encodeTime(23, 59, 59)},
        {"24:00:00", std::nullopt},
        {"12:60", std::nullopt},
        {"12:00:60", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-1:00", std::nullopt},
        {"12::00", std::nullopt},
        {"12:00:", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseTime(c.text), c.value) << c.text;
}

TEST(TimeTextTest, ParsesDatesAndDateTimes) {
    EXPECT_EQ(parseDate("2024-3-7"), encodeDate(2024, 3, 7));
    EXPECT_EQ(parseDate("2024-03-07"), encodeDate(2024, 3, 7));
    EXPECT_EQ(parseDate("2024-2-29"), encodeDate(2024, 2, 29));
    // Invalid dates are refused, including a leap day in a common year, month 0 or 13, and day 32.
    // So are a single number, another separator, a missing part and trailing text.
    for (const char* bad : {"2023-2-29", "2024-13-1", "2024-0-1", "2024-1-32", "0", "2024/3/7",
                            "2024-3", "", "2024-3-7x"})
        EXPECT_EQ(parseDate(bad), std::nullopt) << bad;
    EXPECT_EQ(parseDateTime("2024-3-7 21:30:00"), encodeDate(2024, 3, 7) + encodeTime(21, 30, 0));
    // A date-time needs a valid date and a valid time separated by a space, so "0 0" fails on its
    // date part and a bare date fails for lack of a time.
    EXPECT_EQ(parseDateTime("0 0"), std::nullopt);
    EXPECT_EQ(parseDateTime("2024-3-7"), std::nullopt);
}

TEST(FakeClockTest, StepsByHand) {
    FakeClock clock;
    clock.set(2024, 1, 1, 23, 59, 59, 500);
    // 500 ms more carries over midnight into the next day, and a whole day of seconds adds exactly
    // one day.
    clock.advanceMs(500);
    EXPECT_EQ(formatDateTime(clock.now()), "2024-1-2 00:00:00");
    clock.advanceSeconds(86400);
    EXPECT_EQ(formatDateTime(clock.now()), "2024-1-3 00:00:00");
}

}  // namespace
}  // namespace kelvaro
