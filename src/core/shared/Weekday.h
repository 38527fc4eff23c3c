#pragma once
// The days of the weekly mode, 1 = Sunday ... 7 = Saturday (the program's own count):
// their keys in a task's section, their names and the place of today's marker.
#include <array>
#include <string_view>

namespace kelvaro {

struct Weekday {
    std::string_view flagKey;  // TaskMode2Sun ...
    std::string_view timeKey;  // TaskMode2SunTime ...
    std::string_view name;     // 星期日 ...
    std::string_view word;     // 日 ..., for "今天是星期…"
    int markerLeft;
    int markerTop;
};

inline constexpr std::array<Weekday, 7> kWeekdays{{
    {"TaskMode2Sun", "TaskMode2SunTime", "星期日", "日", 123, 20},
    {"TaskMode2Mon", "TaskMode2MonTime", "星期一", "一", 123, 50},
    {"TaskMode2Tue", "TaskMode2TueTime", "星期二", "二", 123, 79},
    {"TaskMode2Wed", "TaskMode2WedTime", "星期三", "三", 123, 108},
    {"TaskMode2Thu", "TaskMode2ThuTime", "星期四", "四", 259, 20},
    {"TaskMode2Fri", "TaskMode2FriTime", "星期五", "五", 259, 50},
    {"TaskMode2Sat", "TaskMode2SatTime", "星期六", "六", 259, 79},
}};

// Out of 1..7: a day with empty keys and names.
inline const Weekday& weekdayOf(int day) {
    static constexpr Weekday kNone{"", "", "", "", 0, 0};
    return day >= 1 && day <= 7 ? kWeekdays[day - 1] : kNone;
}

}  // namespace kelvaro
