#pragma once
// The conditions a task in the condition mode (TaskMode 5) can wait for, as stored in its
// section (TaskMode5Kind, TaskMode5Minutes, TaskMode5Program, TaskMode5Threshold), and the
// words the status line, the panel and the command line use for them.
#include <array>
#include <optional>
#include <string>

namespace kelvaro {

enum class ConditionKind { NoInput, ProgramEnded, NetworkQuiet, ProcessorQuiet, Other };

ConditionKind conditionKindFromCode(int code);
int conditionKindCode(ConditionKind kind);  // Other: -1
// "idle", "program", "network", "processor" in the status as JSON; "none" for Other.
const char* conditionKindKey(ConditionKind kind);

struct ConditionSettings {
    ConditionKind kind = ConditionKind::Other;
    int minutes = 0;      // how long it must hold; for a program, the wait after its end
    std::string program;  // the executable's name, for ProgramEnded
    int threshold = 0;    // KB/s for NetworkQuiet, percent for ProcessorQuiet
};

inline constexpr int kLongestConditionMinutes = 999;
// The stored minutes make sense for the kind: 1 to 999, a program's wait also 0.
bool conditionMinutesValid(ConditionKind kind, int minutes);
// The threshold's fallback when the key is missing: 20 KB/s, 10 %.
int defaultConditionThreshold(ConditionKind kind);
// Whether the kind compares a measured rate with TaskMode5Threshold.
inline bool usesThreshold(ConditionKind kind) {
    return kind == ConditionKind::NetworkQuiet || kind == ConditionKind::ProcessorQuiet;
}

// The choices of the task settings dialog's condition frame, in its order: the caption, the
// word before the minutes and the threshold's unit (empty where the kind has none).
struct ConditionChoice {
    ConditionKind kind;
    const char* caption;
    const char* minutesWord;
    const char* unit;
};
const std::array<ConditionChoice, 4>& conditionChoices();
const ConditionChoice& conditionChoice(ConditionKind kind);  // Other: the first

// What the status line says before the action word: "无人使用 20 分钟后",
// "ffmpeg 结束后", "网络空闲（低于 20 KB/s）10 分钟后", "处理器空闲（低于 10%）10 分钟后".
std::string conditionPhrase(const ConditionSettings& settings);
// The condition by itself, for the panel: "无人使用", "ffmpeg 结束", "网络空闲（低于 20 KB/s）".
std::string conditionName(const ConditionSettings& settings);

// What a sample measured, as the panel shows it: "已 3 分 05 秒无输入", "运行中" / "已结束",
// "12.5 KB/s", "7%"; "正在测量" before a rate can be told.
std::string measuredText(ConditionKind kind, std::optional<double> value);

}  // namespace kelvaro
