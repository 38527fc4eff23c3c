/*
 * Turns schedule settings into the wall seconds, or the awake-clock counts, at which a task's
 * notice and action fall. Days are found by floor division, so seconds before the epoch still land
 * on the right day. A daily or weekly notice is found by looking for the next slot from `from`
 * plus the lead and then stepping back by the lead. That keeps the notice at or after `from`, even
 * when its action lies past midnight.
 */
#include "core/engine/DueMoments.h"

namespace kelvaro {
namespace {

std::int64_t floorDay(std::int64_t second) {
    const std::int64_t day = second / kSecondsPerDay;
    // Plain division truncates toward zero: -1 gives day 0 with remainder -1, so day -1 is
    // returned instead.
    return second % kSecondsPerDay < 0 ? day - 1 : day;
}

// The first second at or after `from` whose time of day is `timeOfDay`.
std::int64_t nextTimeOfDay(std::int64_t timeOfDay, std::int64_t from) {
    // With from = 90,000 (3,600 seconds into day 1) and timeOfDay 1,800, the candidate 88,200 is
    // already past, so 174,600 on the next day is returned.
    const std::int64_t candidate = floorDay(from) * kSecondsPerDay + timeOfDay;
    return candidate >= from ? candidate : candidate + kSecondsPerDay;
}

// The first slot at or after `from`; a week and a day cover every switched-on day.
std::optional<std::int64_t> nextWeeklySlot(const WeeklySlotOf& slotOf, std::int64_t from) {
    const std::int64_t firstDay = floorDay(from);
    // Eight days are visited, from today through the same weekday a week later, because today's
    // slot may already be past while today is the only day switched on.
    for (std::int64_t day = firstDay; day <= firstDay + 7; ++day) {
        const auto slot = slotOf(weekdayOfSecond(day * kSecondsPerDay));
        if (!slot) continue;
        const std::int64_t moment = day * kSecondsPerDay + *slot;
        if (moment >= from) return moment;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> tipLeadSeconds(int leadMinutes) {
    if (leadMinutes < 0 || leadMinutes > 59) return std::nullopt;
    return leadMinutes * std::int64_t{60};
}

DueMoments dailyMoments(std::int64_t timeOfDay, int leadMinutes, std::int64_t from) {
    DueMoments due;
    due.action = nextTimeOfDay(timeOfDay, from);
    if (const auto lead = tipLeadSeconds(leadMinutes))
        due.tip = nextTimeOfDay(timeOfDay, from + *lead) - *lead;
    return due;
}

DueMoments weeklyMoments(const WeeklySlotOf& slotOf, int leadMinutes, std::int64_t from) {
    DueMoments due;
    due.action = nextWeeklySlot(slotOf, from);
    if (const auto lead = tipLeadSeconds(leadMinutes)) {
        if (const auto announced = nextWeeklySlot(slotOf, from + *lead))
            due.tip = *announced - *lead;
    }
    return due;
}

DueMoments oneTimeMoments(std::int64_t moment, int leadMinutes) {
    DueMoments due;
    due.action = moment;
    if (const auto lead = tipLeadSeconds(leadMinutes)) due.tip = moment - *lead;
    return due;
}

DelayCount startDelayCount(std::int64_t awakeMs, int msIntoWallSecond, int minutes) {
    // The origin is the start of the next wall second on the awake clock. Started at awake 10,300
    // ms, 300 ms into its second, the origin is 11,000.
    return {awakeMs - msIntoWallSecond + 1000, std::int64_t{minutes} * 60};
}

std::int64_t countedSeconds(const DelayCount& delay, std::int64_t awakeMs) {
    if (awakeMs < delay.originMs) return 0;
    // With origin 11,000 the count is 1 from 11,000 to 11,999 and 2 from 12,000, so the second the
    // delay started in is never counted.
    return (awakeMs - delay.originMs) / 1000 + 1;
}

std::int64_t awakeMomentOfCount(const DelayCount& delay, std::int64_t counted) {
    // This is the inverse of countedSeconds, placed mid-second: count 1 with origin 11,000 falls
    // at 11,500.
    return delay.originMs + (counted - 1) * 1000 + 500;
}

DueMoments delayMoments(const DelayCount& delay, int leadMinutes) {
    DueMoments due;
    due.action = delay.totalSeconds;
    const std::int64_t lead = std::int64_t{leadMinutes} * 60;
    // A 10-minute delay with a lead of 5 gives a notice at 300 counted seconds. A lead of 10 or
    // more, or a negative one, gives none.
    if (lead > 0 && lead < delay.totalSeconds) due.tip = delay.totalSeconds - lead;
    return due;
}

std::int64_t wallSecond(DateTime value) {
    const std::int64_t ms = toMilliseconds(value);
    // Readings before the epoch floor toward minus infinity: -1 ms falls in second -1.
    return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
}

int weekdayOfSecond(std::int64_t second) {
    return dayOfWeek(fromMilliseconds(floorDay(second) * kSecondsPerDay * 1000));
}

}  // namespace kelvaro
