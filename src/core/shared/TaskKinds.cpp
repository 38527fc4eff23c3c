/*
 * Tables of task modes and actions with their stored codes, untranslated words and JSON keys. Each
 * lookup scans its table in order and falls back to the last row, Other, so every mode, action and
 * stored code maps to some row. The tables hold N_ and NC_ marked strings, and translation happens
 * only when taskModeName, taskModeWord or taskActionWord asks for a word.
 */
#include "core/shared/TaskKinds.h"

#include "translation/Translation.h"

#include <array>

namespace kelvaro {
namespace {

// Other must stay the last row, since taskModeInfo falls back to kModes.back().
constexpr std::array<TaskModeInfo, 7> kModes{{
    {TaskMode::None, 0, "", N_("未设置"), "none"},
    {TaskMode::Daily, 1, N_("每天定时"), N_("每天"), "daily"},
    {TaskMode::Weekly, 2, N_("每周定时"), N_("每周"), "weekly"},
    {TaskMode::Delay, 3, N_("延时定时"), N_("延时"), "delay"},
    {TaskMode::OneTime, 4, N_("一次性定时"), N_("一次性"), "once"},
    {TaskMode::Condition, 5, N_("条件触发"), N_("条件"), "condition"},
    // Last: what any code not above stands for.
    {TaskMode::Other, -1, "", N_("未设置"), "none"},
}};

// The table is a function-local static built on first use. choosableTaskActions and the fallback
// in taskActionInfo both depend on None and Other being the last two rows.
const std::array<TaskActionInfo, 11>& actions() {
    // PowerOff, Halt and Other share the word "关机", and only the captions tell PowerOff and Halt
    // apart. Code 7 appears in no row, so a stored 7 reads as Other.
    static const std::array<TaskActionInfo, 11> table{{
        // The choosable ones first, in the dialog's order.
        {TaskAction::PowerOff, 1, NC_("action", "关机"), ExitAction::PowerOff, "poweroff",
         N_("关机（关电源）"), "shutdown1"},
        {TaskAction::Restart, 2, NC_("action", "重启"), ExitAction::Reboot, "restart",
         N_("重新启动"), "rest"},
        {TaskAction::LogOff, 3, NC_("action", "注销"), ExitAction::LogOff, "logoff", N_("注销"),
         "logoff"},
        {TaskAction::Halt, 4, NC_("action", "关机"), ExitAction::Halt, "halt",
         N_("关机（不关电源）"), "shutdown2"},
        {TaskAction::RunPrograms, 5, NC_("action", "运行"), std::nullopt, "run", N_("运行指定程序"),
         "runexe"},
        {TaskAction::TipOnly, 6, NC_("action", "提示"), std::nullopt, "tip", N_("提示"),
         "onlytips"},
        {TaskAction::Suspend, 8, NC_("action", "睡眠"), ExitAction::Suspend, "suspend", N_("睡眠"),
         "suspend"},
        {TaskAction::Hibernate, 9, NC_("action", "休眠"), ExitAction::Hibernate, "hibernate",
         N_("休眠"), "hibernate"},
        {TaskAction::Lock, 10, NC_("action", "锁定"), ExitAction::Lock, "lock", N_("锁定"),
         "lockScreen"},
        {TaskAction::None, 0, "", std::nullopt, "none", "", ""},
        // Last: what any code not above stands for.
        {TaskAction::Other, -1, NC_("action", "关机"), std::nullopt, "none", "", ""},
    }};
    return table;
}

}  // namespace

const TaskModeInfo& taskModeInfo(TaskMode mode) {
    for (const TaskModeInfo& info : kModes)
        if (info.mode == mode) return info;
    return kModes.back();
}

TaskMode taskModeFromCode(int code) {
    // Example: code 3 gives Delay, while code 7 matches no row and gives Other.
    for (const TaskModeInfo& info : kModes)
        if (info.code == code && info.mode != TaskMode::Other) return info.mode;
    return TaskMode::Other;
}

const TaskActionInfo& taskActionInfo(TaskAction action) {
    for (const TaskActionInfo& info : actions())
        if (info.action == action) return info;
    return actions().back();
}

// A stored 0 matches None's row but is skipped, so it reads as Other. None is only reached through
// namedTaskAction.
TaskAction taskActionFromCode(int code) {
    for (const TaskActionInfo& info : actions())
        if (info.code == code && info.action != TaskAction::None &&
            info.action != TaskAction::Other)
            return info.action;
    return TaskAction::Other;
}

std::span<const TaskActionInfo> choosableTaskActions() {
    // Eleven rows less the two unchoosable ones leave nine, PowerOff through Lock.
    constexpr std::size_t kUnchoosable = 2;  // None and Other, the last rows
    return std::span<const TaskActionInfo>(actions()).first(actions().size() - kUnchoosable);
}

std::string taskModeName(TaskMode mode) {
    return tr(taskModeInfo(mode).name);
}

std::string taskModeWord(TaskMode mode) {
    return tr(taskModeInfo(mode).word);
}

std::string taskActionWord(TaskAction action) {
    return trc("action", taskActionInfo(action).word);
}

}  // namespace kelvaro
