/*
 * Tests the pure functions that give a task's next notice and action as wall seconds.
 * tipLeadSeconds turns a lead in minutes into seconds, or into nothing when no notice can be
 * given. dailyMoments, weeklyMoments and oneTimeMoments each return a DueMoments with an optional
 * tip and an action. wallSecond, over encodeDateTime, puts those seconds on a grid of whole days,
 * and weekdayOfSecond reads a day from it with Sunday as 1 and Monday as 2.
 */
#include "core/engine/DueMoments.h"

#include <gtest/gtest.h>

#include <map>

namespace kelvaro {
namespace {

constexpr std::int64_t kDay = kSecondsPerDay;

// Milliseconds are passed as 0, so each case names a whole wall second.
std::int64_t at(int year, int month, int day, int hour, int minute, int second) {
    return wallSecond(encodeDateTime({year, month, day, hour, minute, second, 0}));
}

// Seconds since midnight, for example 08:00:00 gives (8 × 60 + 0) × 60 + 0 = 28800.
std::int64_t clockOf(int hour, int minute, int second) {
    return (hour * 60 + minute) * 60 + second;
}

TEST(DueMoments, LeadsThatCanGiveANotice) {
    const struct {
        int minutes;
        std::optional<std::int64_t> seconds;
    } cases[] = {{0, 0}, {5, 300}, {59, 3540}, {60, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(tipLeadSeconds(c.minutes), c.seconds) << c.minutes;
}

TEST(DueMoments, DailyActionAndNoticeFromAnyMoment) {
    const struct {
        const char* name;
        std::int64_t time;
        int lead;
        std::int64_t from;
        std::optional<std::int64_t> tip;
        std::int64_t action;
    } cases[] = {
        {"before both", clockOf(8, 0, 0), 5, at(2024, 1, 1, 7, 0, 0), at(2024, 1, 1, 7, 55, 0),
         at(2024, 1, 1, 8, 0, 0)},
        {"at the notice", clockOf(8, 0, 0), 5, at(2024, 1, 1, 7, 55, 0),
         at(2024, 1, 1, 7, 55, 0), at(2024, 1, 1, 8, 0, 0)},
        {"between: the notice is tomorrow's", clockOf(8, 0, 0), 5, at(2024, 1, 1, 7, 56, 0),
         at(2024, 1, 2, 7, 55, 0), at(2024, 1, 1, 8, 0, 0)},
        {"after midnight: the notice the evening before", clockOf(0, 3, 0), 5,
         at(2024, 1, 1, 23, 0, 0), at(2024, 1, 1, 23, 58, 0), at(2024, 1, 2, 0, 3, 0)},
        {"a lead of an hour: no notice", clockOf(8, 0, 0), 60, at(2024, 1, 1, 7, 0, 0),
         std::nullopt, at(2024, 1, 1, 8, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DueMoments due = dailyMoments(c.time, c.lead, c.from);
        EXPECT_EQ(due.tip, c.tip);
        EXPECT_EQ(due.action, c.action);
    }
}

TEST(DueMoments, WeeklyVisitsTheDaysInOrderAndAnnouncesAcrossMidnight) {
    // 2024-1-1 is a Monday (day 2); Tuesday is day 3, Saturday day 7.
    std::map<int, std::int64_t> slots;
    std::vector<int> asked;
    // A day that is off gives nullopt, and every day asked is recorded so the final check can see
    // how far the search read.
    const WeeklySlotOf slotOf = [&](int day) -> std::optional<std::int64_t> {
        asked.push_back(day);
        const auto it = slots.find(day);
        return it == slots.end() ? std::nullopt : std::optional(it->second);
    };
    const struct {
        const char* name;
        std::map<int, std::int64_t> slots;
        std::int64_t from;
        std::optional<std::int64_t> tip;
        std::optional<std::int64_t> action;
    } cases[] = {
        {"Tuesday 00:03 from Monday night", {{3, clockOf(0, 3, 0)}}, at(2024, 1, 1, 23, 0, 0),
         at(2024, 1, 1, 23, 58, 0), at(2024, 1, 2, 0, 3, 0)},
        {"today's slot gone: next week's", {{2, clockOf(8, 0, 0)}}, at(2024, 1, 1, 9, 0, 0),
         at(2024, 1, 8, 7, 55, 0), at(2024, 1, 8, 8, 0, 0)},
        {"Saturday 00:00 from Friday", {{7, 0}}, at(2024, 1, 5, 12, 0, 0),
         at(2024, 1, 5, 23, 55, 0), at(2024, 1, 6, 0, 0, 0)},
        {"no day on", {}, at(2024, 1, 1, 12, 0, 0), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slots = c.slots;
        // A lead of 5 minutes, so a notice 5 minutes before an action can fall on the day before,
        // as the Saturday 00:00 case shows.
        const DueMoments due = weeklyMoments(slotOf, 5, c.from);
        EXPECT_EQ(due.tip, c.tip);
        EXPECT_EQ(due.action, c.action);
    }
    // Only the days up to the one found are read.
    slots = {{3, clockOf(0, 3, 0)}, {5, 0}};
    asked.clear();
    // With a lead of 60 there is no notice, so reading stops at Tuesday (3), where the action is
    // found; Thursday (5) is never read.
    weeklyMoments(slotOf, 60, at(2024, 1, 1, 12, 0, 0));
    EXPECT_EQ(asked, (std::vector<int>{2, 3}));
}

TEST(DueMoments, OneTimeNoticeIsTheLeadBeforeItsMoment) {
    const std::int64_t moment = at(2024, 3, 1, 0, 2, 0);
    EXPECT_EQ(oneTimeMoments(moment, 5).tip, moment - 300);
    EXPECT_EQ(oneTimeMoments(moment, 5).action, moment);
    // A lead of 100 minutes gives no notice, as tipLeadSeconds refuses anything from 60 up.
    EXPECT_EQ(oneTimeMoments(moment, 100).tip, std::nullopt);
}

TEST(DueMoments, WallSecondsAndTheirWeekdays) {
    // The 999 ms are dropped, so midnight stays a multiple of a day.
    EXPECT_EQ(wallSecond(encodeDateTime({2024, 1, 1, 0, 0, 0, 999})) % kDay, 0);
    EXPECT_EQ(weekdayOfSecond(at(2024, 1, 1, 23, 59, 59)), 2);  // Monday
    EXPECT_EQ(weekdayOfSecond(at(2024, 1, 7, 0, 0, 0)), 1);     // Sunday
    // A second before the epoch is negative, yet must still map to a weekday between 1 and 7.
    EXPECT_EQ(weekdayOfSecond(at(1899, 12, 29, 12, 0, 0)), 6);  // before the epoch: Friday
}

}  // namespace
}  // namespace kelvaro
