#pragma once
// When a started task is due: the moment its notice shows and the moment its action runs,
// as wall-clock seconds, worked out from the stored settings alone. The tick only compares
// these numbers with the second it plays.
//
// The schedule's rules, each kept on purpose:
// - Looked-ahead firing: a daily or weekly action is due in the tick of the second before
//   its time, so a day set to 00:00:00 fires in the last second of the day before.
// - Late one-time firing: a one-time action is due in its own second or any later tick,
//   so a moment slept through still fires once the timer runs again.
// - Minute-field lead: a notice comes only for a lead of 0 to 59 minutes (the countdown's
//   minute field); any other lead gives no notice, the action still runs.
// - Delay on the awake clock: a delay counts one second for each tick after the second it
//   was started in, ticks falling half a second into each second, on the clock that stands
//   still while the machine sleeps and ignores the wall clock being set.
// - Notice across midnight: a weekly slot within the lead after midnight is announced the
//   evening before, as a daily one is, so the warning the user asked for always comes.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/time/DateTime.h"

namespace kelvaro {

inline constexpr std::int64_t kSecondsPerDay = 86'400;

struct DueMoments {
    std::optional<std::int64_t> tip;     // the notice shows in the tick of the second before
    std::optional<std::int64_t> action;  // the action it announces
};

// The lead in seconds when it can give a notice.
std::optional<std::int64_t> tipLeadSeconds(int leadMinutes);

// The next daily action at or after `from`, and the next notice at or after `from`.
DueMoments dailyMoments(std::int64_t timeOfDay, int leadMinutes, std::int64_t from);

// A weekday's slot as a second of the day, none for a day switched off; days 1 = Sunday
// ... 7 = Saturday. Asked only for the days visited, in order from `from`'s day, so a bad
// time of a day further on is not read yet.
using WeeklySlotOf = std::function<std::optional<std::int64_t>(int day)>;
DueMoments weeklyMoments(const WeeklySlotOf& slotOf, int leadMinutes, std::int64_t from);

// The one-time action at its stored moment, its notice the lead before.
DueMoments oneTimeMoments(std::int64_t moment, int leadMinutes);

// A started delay on the awake clock (milliseconds).
struct DelayCount {
    std::int64_t originMs = 0;  // the start of the first second it counts
    std::int64_t totalSeconds = 0;
};
// Started at `awakeMs`, `msIntoWallSecond` into a wall-clock second: it counts the whole
// seconds after that one, so it runs out at the same tick wherever in it it was started.
DelayCount startDelayCount(std::int64_t awakeMs, int msIntoWallSecond, int minutes);
// Seconds counted by `awakeMs`: 0 before the first tick.
std::int64_t countedSeconds(const DelayCount& delay, std::int64_t awakeMs);
// The middle of the second in which the count reaches `counted`: when its tick falls.
std::int64_t awakeMomentOfCount(const DelayCount& delay, std::int64_t counted);
// As counts: the action when the whole delay is counted, the notice when `leadMinutes`
// whole minutes are left; a lead of 0, or of the whole delay or more, gives no notice.
DueMoments delayMoments(const DelayCount& delay, int leadMinutes);

// The wall second of a clock reading, and the weekday of a wall second.
std::int64_t wallSecond(DateTime value);
int weekdayOfSecond(std::int64_t second);

}  // namespace kelvaro
