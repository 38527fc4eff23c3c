/*
 * Fixed tables behind the main window's layout: its controls in tab order with their places, and
 * the two menus. Each function returns a span over a constexpr array, which stays valid for the
 * whole program. kRowTop positions both task rows, and StatusLineBand derives each row's band from
 * the same values.
 */
#include "core/app/MainWindowLayout.h"

#include <array>

namespace kelvaro {

namespace {

constexpr int kRowTop[] = {10, 44};

// The trailing flags are enabledAtStart and startsGroup, with defaults true and false. Both stop
// buttons start disabled. Groups begin at task 1's radio, each set-up button and the sound box.
constexpr MainWindowControl kControls[] = {
    {Command::ShowTask1, ControlKind::Radio, "Task1Radio", "任务一：", {10, kRowTop[0] + 2, 72, 24},
     true, true},
    {Command::StatusLine1Clicked, ControlKind::StatusLine, "Task1LabelShow", "",
     {90, kRowTop[0] + 4, 285, 20}},
    {Command::SetUpTask1, ControlKind::Button, "Task1SetButton", "设置任务...",
     {387, kRowTop[0], 84, 28}, true, true},
    {Command::StartTask1, ControlKind::Button, "Task1StartButton", "启动", {475, kRowTop[0], 62, 28}},
    {Command::StopTask1, ControlKind::Button, "Task1StopButton", "停止", {541, kRowTop[0], 62, 28},
     false},
    {Command::ShowTask2, ControlKind::Radio, "Task2Radio", "任务二：", {10, kRowTop[1] + 2, 72, 24}},
    {Command::StatusLine2Clicked, ControlKind::StatusLine, "Task2LabelShow", "",
     {90, kRowTop[1] + 4, 285, 20}},
    {Command::SetUpTask2, ControlKind::Button, "Task2SetButton", "设置任务...",
     {387, kRowTop[1], 84, 28}, true, true},
    {Command::StartTask2, ControlKind::Button, "Task2StartButton", "启动", {475, kRowTop[1], 62, 28}},
    {Command::StopTask2, ControlKind::Button, "Task2StopButton", "停止", {541, kRowTop[1], 62, 28},
     false},
    {Command::SoundBoxToggled, ControlKind::CheckBox, "SoundCheckBox", "不使用声音提示功能",
     {10, 304, 142, 24}, true, true},
    {Command::TipsBoxToggled, ControlKind::CheckBox, "TipsCheckBox", "不显示关机前的提示",
     {154, 304, 142, 24}},
    {Command::AutoStartBoxToggled, ControlKind::CheckBox, "AutoStartCheckBox",
     "系统启动时自动运行本程序", {298, 304, 186, 24}},
    {Command::OpenAdvancedSettings, ControlKind::Button, "SetupButton", "进入高级设置...",
     {488, 302, 114, 28}},
};

// Entries with a nullptr caption are separators. Their command field is Command::Quit, but only
// the null caption marks them.
constexpr MenuItem kWindowMenu[] = {
    {Command::HideToTray, "最小化到托盘图标"},
    {Command::Quit, "退出终止本程序"},
    {Command::ShowAbout, "关于..."},
    {Command::Quit, nullptr},
    {Command::PowerOffNow, "关机"},
    {Command::RestartNow, "重启"},
    {Command::LogOffNow, "注销"},
};

constexpr MenuItem kTrayMenu[] = {
    {Command::ShowWindow, "显示程序"},
    {Command::Quit, nullptr},
    {Command::PowerOffNow, "关机"},
    {Command::RestartNow, "重启"},
    {Command::LogOffNow, "注销"},
    {Command::Quit, nullptr},
    {Command::Quit, "退出终止本程序"},
};

}  // namespace

std::span<const MainWindowControl> MainWindowControls() {
    return kControls;
}

Place StatusLineBand(TaskId task) {
    // taskNumber(task) must be 1 or 2 to index kRowTop. Task 2 gives {84, 44, 297, 28}, a band
    // from x 84 to 381 around the label at 90 to 375.
    return {84, kRowTop[taskNumber(task) - 1], 297, 28};
}

std::span<const MenuItem> WindowMenu() {
    return kWindowMenu;
}

std::span<const MenuItem> TrayMenu() {
    return kTrayMenu;
}

}  // namespace kelvaro
