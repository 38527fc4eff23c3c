/*
 * Reads a task's schedule settings and turns them into the text, weekday list and next weekly slot
 * shown on the main panel. Each weekday's time and flag are read from ConfigFile under the keys in
 * the weekday table. BuildWeekList lists today and every switched-on day in weekday order.
 * WeekSlot and NextWeeklySlot then look days up by their position in that list. A stored time that
 * does not parse throws BadStoredValue, which carries the section, key and text. Countdown text
 * comes from the Clock's time of day in milliseconds.
 */
#include "core/engine/Schedule.h"

#include <cstdint>

#include "core/shared/TaskKinds.h"
#include "core/time/TimeText.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

std::int64_t msOfDay(DateTime value) {
    return toMilliseconds(timeOf(value));
}

// One day minus the time passed since t when t has gone by today, else what is left until t.
std::int64_t remainingMs(const Clock& clock, DateTime timeOfDay) {
    const std::int64_t now = msOfDay(clock.now());
    const std::int64_t target = toMilliseconds(timeOfDay);
    // With a target of 08:00 and now at 09:00 this gives 24 h - 1 h = 23 h; when now equals the
    // target it gives 0, not a full day.
    return now > target ? kMsPerDay - (now - target) : target - now;
}

std::string timeForm(DateTime time) {
    const CivilDateTime c = decodeDateTime(time);
    return trf("%1时%2分%3秒", {TwoDigits(c.hour), TwoDigits(c.minute), TwoDigits(c.second)});
}

std::string dateForm(DateTime date) {
    const CivilDateTime c = decodeDateTime(date);
    return trf("%1年%2月%3日",
               {std::to_string(c.year), std::to_string(c.month), std::to_string(c.day)});
}

}  // namespace

// The message joins the task's section, the key and the stored text, so a report shows which value
// is bad.
BadStoredValue::BadStoredValue(TaskId task_, std::string_view key_, std::string text_)
    : std::runtime_error(taskSection(task_) + "." + std::string(key_) + " = " + text_),
      task(task_),
      key(key_),
      text(std::move(text_)) {}

WeeklySettings LoadWeeklySettings(const ConfigFile& config, TaskId task) {
    WeeklySettings settings;
    // Both arrays are indexed by weekday 1 to 7, and index 0 is left unused.
    for (int day = 1; day <= 7; ++day)
        settings.WeekdayTimes[day] = config.read(task, keys::weekdayTime(weekdayOf(day).timeKey));
    for (int day = 1; day <= 7; ++day)
        settings.WeekdayFlags[day] = config.read(task, keys::weekdayOn(weekdayOf(day).flagKey));
    return settings;
}

std::string GetActionWord(const ConfigFile& config, TaskId task) {
    return taskActionWord(taskActionFromCode(config.read(task, keys::RunOption)));
}

std::string NamedActionWord(const ConfigFile& config, TaskId task) {
    return taskActionWord(namedTaskAction(taskModeFromCode(config.read(task, keys::TaskMode)),
                                          config.read(task, keys::RunOption)));
}

std::string TwoDigits(int value) {
    // Only 0 to 9 are padded: 7 becomes "07", while 12 and -3 stay as they are.
    return value >= 0 && value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

std::optional<std::string> FormatTimeText(const std::string& dateText,
                                          const std::string& timeText) {
    // A date of "0" means time only, and a time that does not parse gives nullopt for the whole
    // text.
    if (dateText == "0") {
        const auto time = parseTime(timeText);
        return time ? std::optional(timeForm(*time)) : std::nullopt;
    }
    const auto date = parseDate(dateText);
    if (!date) return std::nullopt;
    // A time of "0" with a real date gives the date alone; otherwise the date and time are joined
    // by two blanks.
    if (timeText == "0") return dateForm(*date);
    const auto time = parseTime(timeText);
    return time ? std::optional(dateForm(*date) + "  " + timeForm(*time)) : std::nullopt;
}

std::string RemainingToTimeOfDay(const Clock& clock, DateTime timeOfDay) {
    return formatTime(fromMilliseconds(remainingMs(clock, timeOfDay)));
}

std::string RemainingToMoment(const Clock& clock, DateTime date, DateTime timeOfDay) {
    const DateTime now = clock.now();
    int days = daysBetween(date, now);
    // One more day is added when today's time of day has not yet passed timeOfDay and today's date
    // is before the stored date.
    if (msOfDay(now) <= toMilliseconds(timeOfDay) && dateOf(now) < date) ++days;
    const std::string time = RemainingToTimeOfDay(clock, timeOfDay);
    // Zero days shows only the remaining time.
    return days == 0 ? time : std::to_string(days) + tr("天，") + time;
}

HourMinuteSecond splitTimeText(const std::string& text) {
    // Text that does not parse is decoded as DateTime 0 instead of being reported.
    const CivilDateTime c = decodeDateTime(parseTime(text).value_or(0));
    return {c.hour, c.minute, c.second};
}

WeekList BuildWeekList(const ConfigFile& config, const Clock& clock, TaskId task) {
    WeekList list;
    std::array<bool, 8> on{};
    for (int day = 1; day <= 7; ++day)
        on[day] = config.read(task, keys::weekdayOn(weekdayOf(day).flagKey)) == 1;
    const int today = dayOfWeek(clock.now());
    for (int day = 1; day <= 7; ++day) {
        // Today always gets a position, switched on or not, so todayPosition is always set; other
        // days are listed only when their flag is exactly 1. With Monday and Thursday on and today
        // Tuesday (3), days runs 2, 3, 5 and todayPosition is 2.
        if (day == today) {
            list.days[++list.count] = today;
            list.todayPosition = list.count;
        } else if (on[day]) {
            list.days[++list.count] = day;
        }
    }
    return list;
}

std::string WeekSlot(const ConfigFile& config, const WeekList& list, int position, SlotKind kind,
                     TaskId task) {
    return WeekSlot(LoadWeeklySettings(config, task), list, position, kind);
}

std::string WeekSlot(const WeeklySettings& settings, const WeekList& list, int position,
                     SlotKind kind) {
    // A position outside 1 to 7, or a list entry that is not a weekday, gives an empty string for
    // every kind.
    const int day = position >= 1 && position <= 7 ? list.days[position] : 0;
    if (day < 1 || day > 7) return "";
    switch (kind) {
        case SlotKind::Time:
            return settings.WeekdayTimes[day];
        case SlotKind::Name:
            return tr(weekdayOf(day).name);
        case SlotKind::Flag:
            // The flag reads "1" only when the stored flag is exactly 1; anything else gives an
            // empty string.
            return settings.WeekdayFlags[day] == 1 ? "1" : "";
    }
    return "";
}

WeeklySlot NextWeeklySlot(const ConfigFile& config, const Clock& clock, TaskId task,
                          const WeekList& list) {
    const WeeklySettings settings = LoadWeeklySettings(config, task);
    const auto slot = [&](int position, SlotKind kind) {
        return WeekSlot(settings, list, position, kind);
    };
    const auto slotTime = [&](int position) {
        const std::string text = slot(position, SlotKind::Time);
        const auto time = parseTime(text);
        // The BadStoredValue names the time key of the day at that position, so a bad time on a
        // later day is reported only once that day is reached.
        if (!time) throw BadStoredValue(task, weekdayOf(list.days[position]).timeKey, text);
        return *time;
    };
    const int today = list.days[list.todayPosition];
    const int p = list.todayPosition;
    // Today is chosen only when it is switched on and its time is still strictly ahead; at exactly
    // that time the next slot is taken instead.
    if (slot(p, SlotKind::Flag) == "1") {
        const DateTime time = slotTime(p);
        if (msOfDay(clock.now()) < toMilliseconds(time))
            return {true, p, 0, tr("今日 ") + slot(p, SlotKind::Time), time};
    }
    // Otherwise the next position is used, or the list wraps to position 1 of the next week with
    // the tr("下") prefix on the label. With only today, Tuesday (3), switched on, p = count = 1,
    // so next is 1 and offset is 3 - 3 + 7 = 7.
    const bool laterThisWeek = p < list.count;
    const int next = laterThisWeek ? p + 1 : 1;
    const int offset = list.days[next] - today + (laterThisWeek ? 0 : 7);
    const std::string label = std::string(laterThisWeek ? "" : tr("下")) + slot(next, SlotKind::Name) +
                              " " + slot(next, SlotKind::Time);
    return {false, next, offset, label, slotTime(next)};
}

void ShowTodayMarker(const ConfigFile& config, const Clock& clock, MainView& view,
                     TaskId task, int displayed, DateTime weekNowTime) {
    // Only a displayed value of 1 shows the marker; any other value leaves the view untouched.
    if (displayed != 1) return;
    const Weekday& today = weekdayOf(dayOfWeek(clock.now()));
    view.setMarkerHint(trf("今天是%1\r现在时间%2", {tr(today.name), timeForm(weekNowTime)}));
    const bool on = config.read(task, keys::weekdayOn(today.flagKey)) == 1;
    // Today's marker is placed by whether today is switched on, and the other marker is hidden, so
    // only one of the two shows.
    const TodayMarker shown = on ? TodayMarker::TodayOn : TodayMarker::TodayOff;
    view.placeMarker(shown, today.markerLeft, today.markerTop);
    view.hideMarker(on ? TodayMarker::TodayOff : TodayMarker::TodayOn);
}

}  // namespace kelvaro
