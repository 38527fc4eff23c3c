/*
 * Defines the condition kinds with their stored codes, JSON keys and default thresholds, and the
 * four kinds a user can choose. It maps between codes and kinds, checks minute ranges and builds
 * the translated texts: a name, a phrase for how long the condition holds, and the latest
 * measurement. Codes and kinds with no entry resolve to Other, whose texts are the not-set name or
 * empty.
 */
#include "core/condition/ConditionKinds.h"
#include "translation/Translation.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace kelvaro {
namespace {

struct KindInfo {
    ConditionKind kind;
    int code;
    const char* key;
    int threshold;
};

// Codes 1 to 4 are the stored TaskMode5Kind values. Only the network and processor kinds have a
// non-zero default threshold.
constexpr std::array<KindInfo, 5> kKinds{{
    {ConditionKind::NoInput, 1, "idle", 0},
    {ConditionKind::ProgramEnded, 2, "program", 0},
    {ConditionKind::NetworkQuiet, 3, "network", 20},
    {ConditionKind::ProcessorQuiet, 4, "processor", 10},
    // Last: what any code not above stands for.
    {ConditionKind::Other, -1, "none", 0},
}};

// A kind missing from the table gets the last entry, Other.
const KindInfo& info(ConditionKind kind) {
    for (const KindInfo& each : kKinds)
        if (each.kind == kind) return each;
    return kKinds.back();
}

std::string minutesAfter(int minutes) {
    return trf("%1 分钟后", {std::to_string(minutes)});
}

// Pads below ten, so 5 becomes "05" and 42 stays "42".
std::string twoDigits(long long value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

// Only the four real kinds can be chosen, so Other is never offered. The last field is the unit
// shown with the threshold and is empty for kinds without one.
const std::array<ConditionChoice, 4>& conditionChoices() {
    static constexpr std::array<ConditionChoice, 4> choices{{
        {ConditionKind::NoInput, N_("无人使用（没有键盘和鼠标输入）"), N_("持续"), ""},
        {ConditionKind::ProgramEnded, N_("指定的程序结束"), N_("结束"), ""},
        {ConditionKind::NetworkQuiet, N_("网络空闲（收发合计低于界限）"), N_("持续"), "KB/s"},
        {ConditionKind::ProcessorQuiet, N_("处理器空闲（使用率低于界限）"), N_("持续"), "%"},
    }};
    return choices;
}

const ConditionChoice& conditionChoice(ConditionKind kind) {
    for (const ConditionChoice& each : conditionChoices())
        if (each.kind == kind) return each;
    // A kind not among the choices, such as Other, falls back to the first choice.
    return conditionChoices().front();
}

ConditionKind conditionKindFromCode(int code) {
    for (const KindInfo& each : kKinds)
        if (each.code == code && each.kind != ConditionKind::Other) return each.kind;
    return ConditionKind::Other;
}

int conditionKindCode(ConditionKind kind) {
    return info(kind).code;
}

const char* conditionKindKey(ConditionKind kind) {
    return info(kind).key;
}

bool conditionMinutesValid(ConditionKind kind, int minutes) {
    // A program ending may trigger at 0 minutes, which the phrase writes without minutes; every
    // other kind needs at least 1. All kinds share the same upper bound.
    const int least = kind == ConditionKind::ProgramEnded ? 0 : 1;
    return minutes >= least && minutes <= kLongestConditionMinutes;
}

int defaultConditionThreshold(ConditionKind kind) {
    return info(kind).threshold;
}

std::string conditionName(const ConditionSettings& settings) {
    const std::string threshold = std::to_string(settings.threshold);
    switch (settings.kind) {
        case ConditionKind::NoInput:
            return tr("无人使用");
        case ConditionKind::ProgramEnded:
            return trf("%1 结束", {settings.program});
        case ConditionKind::NetworkQuiet:
            return trf("网络空闲（低于 %1 KB/s）", {threshold});
        case ConditionKind::ProcessorQuiet:
            return trf("处理器空闲（低于 %1%）", {threshold});
        case ConditionKind::Other:
            break;
    }
    return tr("条件未设置");
}

std::string conditionPhrase(const ConditionSettings& settings) {
    // Zero minutes uses the form without a duration, meaning as soon as the program has ended.
    if (settings.kind == ConditionKind::ProgramEnded)
        return settings.minutes == 0
                   ? trf("%1 结束后", {settings.program})
                   : trf("%1 结束 %2 分钟后", {settings.program, std::to_string(settings.minutes)});
    if (settings.kind == ConditionKind::Other) return conditionName(settings);
    // Translators: a condition and how long it holds. Chinese puts no blank after a closing
    // full-width bracket, as in "（低于 20 KB/s）10 分钟后".
    const char* joined = settings.kind == ConditionKind::NoInput ? N_("%1 %2") : N_("%1%2");
    return trf(joined, {conditionName(settings), minutesAfter(settings.minutes)});
}

std::string measuredText(ConditionKind kind, std::optional<double> value) {
    if (!value) return tr("正在测量");
    switch (kind) {
        case ConditionKind::NoInput: {
            // Truncated to whole seconds, so 185.7 gives 3 minutes and "05" seconds.
            const auto seconds = static_cast<long long>(*value);
            return trf("已 %1 分 %2 秒无输入", {std::to_string(seconds / 60), twoDigits(seconds % 60)});
        }
        case ConditionKind::ProgramEnded:
            // Any positive value means the program is still running.
            return *value > 0 ? tr("运行中") : tr("已结束");
        case ConditionKind::NetworkQuiet: {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f KB/s", *value);
            return text;
        }
        case ConditionKind::ProcessorQuiet:
            // Rounded to the nearest whole percent, halves away from zero, so 12.5 gives "13%".
            return std::to_string(std::lround(*value)) + "%";
        case ConditionKind::Other:
            break;
    }
    // Other has no measurement text and gives an empty string.
    return "";
}

}  // namespace kelvaro
