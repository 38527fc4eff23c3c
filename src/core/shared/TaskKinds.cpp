#include "core/shared/TaskKinds.h"

#include <array>

namespace kelvaro {
namespace {

struct ModeInfo {
    TaskMode mode;
    int code;
    const char* name;
};

constexpr std::array<ModeInfo, 6> kModes{{
    {TaskMode::None, 0, ""},
    {TaskMode::Daily, 1, "每天定时"},
    {TaskMode::Weekly, 2, "每周定时"},
    {TaskMode::Delay, 3, "延时定时"},
    {TaskMode::OneTime, 4, "一次性定时"},
    {TaskMode::Condition, 5, "条件触发"},
}};

const std::array<TaskActionInfo, 10>& actions() {
    static const std::array<TaskActionInfo, 10> table{{
        {TaskAction::PowerOff, 1, "关机", ExitAction::PowerOff},
        {TaskAction::Restart, 2, "重启", ExitAction::Reboot},
        {TaskAction::LogOff, 3, "注销", ExitAction::LogOff},
        {TaskAction::Halt, 4, "关机", ExitAction::Halt},
        {TaskAction::RunPrograms, 5, "运行", std::nullopt},
        {TaskAction::TipOnly, 6, "提示", std::nullopt},
        {TaskAction::Suspend, 8, "睡眠", ExitAction::Suspend},
        {TaskAction::Hibernate, 9, "休眠", ExitAction::Hibernate},
        {TaskAction::Lock, 10, "锁定", ExitAction::Lock},
        // Last: what any code not above stands for.
        {TaskAction::Other, -1, "关机", std::nullopt},
    }};
    return table;
}

}  // namespace

TaskMode taskModeFromCode(int code) {
    for (const ModeInfo& info : kModes)
        if (info.code == code) return info.mode;
    return TaskMode::Other;
}

int taskModeCode(TaskMode mode) {
    for (const ModeInfo& info : kModes)
        if (info.mode == mode) return info.code;
    return -1;
}

std::string taskModeName(TaskMode mode) {
    for (const ModeInfo& info : kModes)
        if (info.mode == mode) return info.name;
    return "";
}

const TaskActionInfo& taskActionInfo(TaskAction action) {
    for (const TaskActionInfo& info : actions())
        if (info.action == action) return info;
    return actions().back();
}

TaskAction taskActionFromCode(int code) {
    for (const TaskActionInfo& info : actions())
        if (info.code == code && info.action != TaskAction::Other) return info.action;
    return TaskAction::Other;
}

}  // namespace kelvaro
