#pragma once
// What a task's schedule means in time and text: the time left until a moment, the Chinese
// time texts, the weekly day list and its next slot, today's marker in the weekly box.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/config/ConfigFile.h"
#include "core/shared/MainView.h"
#include "core/shared/Task.h"
#include "core/shared/Weekday.h"
#include "core/time/DateTime.h"

namespace kelvaro {

// A stored date, time or number that does not parse; key names the setting.
class BadStoredValue : public std::runtime_error {
public:
    BadStoredValue(TaskId task, std::string_view key, std::string text);
    TaskId task;
    std::string key;
    std::string text;
};

struct WeeklySettings {
    std::array<std::string, 8> WeekdayTimes;  // entries 1..7
    std::array<int, 8> WeekdayFlags{};
};
WeeklySettings LoadWeeklySettings(const ConfigFile& config, TaskId task);

std::string GetActionWord(const ConfigFile& config, TaskId task);
// The word of the action a task names: empty for a task without a mode it can run in.
std::string NamedActionWord(const ConfigFile& config, TaskId task);
std::string TwoDigits(int value);
// "0" in either place leaves that half out; nullopt when the other half does not parse.
std::optional<std::string> FormatTimeText(const std::string& dateText, const std::string& timeText);

std::string RemainingToTimeOfDay(const Clock& clock, DateTime timeOfDay);
std::string RemainingToMoment(const Clock& clock, DateTime date, DateTime timeOfDay);

struct HourMinuteSecond {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int total() const { return (hour * 60 + minute) * 60 + second; }
};
// Splits a rendered "hh:mm:ss".
HourMinuteSecond splitTimeText(const std::string& text);

struct WeekList {
    std::array<int, 8> days{};  // positions 1..count hold weekdays, the rest 0
    int count = 0;
    int todayPosition = 0;
};
WeekList BuildWeekList(const ConfigFile& config, const Clock& clock, TaskId task);

enum class SlotKind { Time = 1, Name = 2, Flag = 3 };
std::string WeekSlot(const ConfigFile& config, const WeekList& list, int position, SlotKind kind,
                     TaskId task);
// The same from settings loaded once for several lookups of one tick.
std::string WeekSlot(const WeeklySettings& settings, const WeekList& list, int position,
                     SlotKind kind);

struct WeeklySlot {
    bool today = false;  // today's slot is still to come
    int position = 0;
    int dayOffset = 0;
    std::string label;
    DateTime time = 0;  // the slot's time of day
};
// Throws BadStoredValue when a time text it needs does not parse.
WeeklySlot NextWeeklySlot(const ConfigFile& config, const Clock& clock, TaskId task,
                          const WeekList& list);

// Moves the marker pictures of the weekly box to today's row; only when displayed is 1.
void ShowTodayMarker(const ConfigFile& config, const Clock& clock, MainView& view,
                     TaskId task, int displayed, DateTime weekNowTime);

}  // namespace kelvaro
