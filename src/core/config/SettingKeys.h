#pragma once
// Every key of the settings file with the value a read gives when it is missing or is no
// number. A key read with two different defaults has two named entries and says why.
#include <string>
#include <string_view>

namespace kelvaro {

struct IntegerSetting {
    std::string_view key;
    int fallback;
};

struct TextSetting {
    std::string_view key;
    std::string_view fallback;
};

namespace keys {

inline constexpr std::string_view kSystem = "System";

// [System]
inline constexpr TextSetting DataFileCreate{"DataFileCreate", ""};
inline constexpr IntegerSetting AutoRun{"AutoRun", 0};
inline constexpr IntegerSetting PleaseAR{"PleaseAR", 1};
inline constexpr IntegerSetting Trayicon{"Trayicon", 1};
inline constexpr IntegerSetting HotKey{"HotKey", 1};
inline constexpr IntegerSetting HotKeyValue{"HotKeyValue", 0};
inline constexpr IntegerSetting TaskRadioShow{"TaskRadioShow", 1};
inline constexpr IntegerSetting ShowTip{"ShowTip", 1};
inline constexpr IntegerSetting PlaySound{"PlaySound", 1};
inline constexpr IntegerSetting SoundOption{"SoundOption", 1};
inline constexpr TextSetting SoundPath{"SoundPath", ""};
// 1 once the user has been told that the desktop has no tray.
inline constexpr IntegerSetting NoTrayTold{"NoTrayTold", 0};

// [Task1] and [Task2]
// No mode means the task was never set up: starting it asks the user to set it first.
inline constexpr IntegerSetting TaskMode{"TaskMode", 0};
// The settings dialog and a notice show a task that has no mode as a daily one.
inline constexpr IntegerSetting TaskModeShown{"TaskMode", 1};
inline constexpr IntegerSetting TaskSetMode{"TaskSetMode", 1};
inline constexpr IntegerSetting RunState{"RunState", 0};
inline constexpr IntegerSetting RunOption{"RunOption", 1};
inline constexpr IntegerSetting ShutOption{"ShutOption", 1};
inline constexpr TextSetting TimeBeforeTip{"TimeBeforeTip", "5"};
inline constexpr IntegerSetting MSGOption{"MSGOption", 1};
inline constexpr TextSetting MSGText{"MSGText", ""};
// A missing daily time cannot be scheduled: "0" does not parse, so a start reports it.
inline constexpr TextSetting TaskMode1Time{"TaskMode1Time", "0"};
// The panel shows a missing daily time as midnight, beside the report.
inline constexpr TextSetting TaskMode1TimeShown{"TaskMode1Time", "00:00:00"};
// TaskMode2Sun ... and TaskMode2SunTime ..., their keys from the weekday table.
inline constexpr IntegerSetting weekdayOn(std::string_view key) { return {key, 0}; }
inline constexpr TextSetting weekdayTime(std::string_view key) { return {key, "00:00:00"}; }
inline constexpr TextSetting TaskMode3Time{"TaskMode3Time", "1"};
inline constexpr IntegerSetting SavRunState{"SavRunState", 0};
inline constexpr TextSetting TaskMode4Date{"TaskMode4Date", "0"};
inline constexpr TextSetting TaskMode4Time{"TaskMode4Time", "0"};
// The condition mode: what it waits for (1 no input, 2 a program's end, 3 network quiet,
// 4 processor quiet), how long, which program, below what KB/s or percent. A missing
// threshold is the kind's own (20 KB/s, 10 %): TaskMode5Threshold is read with it.
inline constexpr IntegerSetting TaskMode5Kind{"TaskMode5Kind", 1};
inline constexpr TextSetting TaskMode5Minutes{"TaskMode5Minutes", "10"};
inline constexpr TextSetting TaskMode5Program{"TaskMode5Program", ""};
inline constexpr IntegerSetting conditionThreshold(int fallback) {
    return {"TaskMode5Threshold", fallback};
}
// The task settings dialog reads TaskMode1Time, TaskMode4Date and TaskMode4Time with the
// current date and time in place of a missing value; that fallback is made there.
inline constexpr IntegerSetting FileCount{"FileCount", 0};
// FilePath1 ...: the key must outlive the read.
inline constexpr TextSetting filePath(std::string_view key) { return {key, ""}; }
inline std::string filePathKey(int number) { return "FilePath" + std::to_string(number); }

}  // namespace keys
}  // namespace kelvaro
