#pragma once
// The days of the weekly mode, 1 = Sunday ... 7 = Saturday (the program's own count):
// their keys in a task's section, their names and the place of today's marker.
#include <array>
#include <string_view>
#include "translation/Translation.h"

namespace kelvaro {

struct Weekday {
    std::string_view flagKey;  // TaskMode2Sun ...
    std::string_view timeKey;  // TaskMode2SunTime ...
    const char* name;          // 星期日 ..., untranslated
    int markerLeft;
    int markerTop;
};

inline constexpr std::array<Weekday, 7> kWeekdays{{
    {"TaskMode2Sun", "TaskMode2SunTime", N_("星期日"), 123, 20},
    {"TaskMode2Mon", "TaskMode2MonTime", N_("星期一"), 123, 50},
    {"TaskMode2Tue", "TaskMode2TueTime", N_("星期二"), 123, 79},
    {"TaskMode2Wed", "TaskMode2WedTime", N_("星期三"), 123, 108},
    {"TaskMode2Thu", "TaskMode2ThuTime", N_("星期四"), 259, 20},
    {"TaskMode2Fri", "TaskMode2FriTime", N_("星期五"), 259, 50},
    {"TaskMode2Sat", "TaskMode2SatTime", N_("星期六"), 259, 79},
}};

// Out of 1..7: a day with empty keys and names.
inline const Weekday& weekdayOf(int day) {
    static constexpr Weekday kNone{"", "", "", 0, 0};
    return day >= 1 && day <= 7 ? kWeekdays[day - 1] : kNone;
}

}  // namespace kelvaro
