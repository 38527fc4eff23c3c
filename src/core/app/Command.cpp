/*
 * Maps a task to its own per-task command and each command to its name.
 */
#include "core/app/Command.h"

#include <array>

namespace kelvaro {

namespace {

Command ofTask(TaskId task, Command first, Command second) {
    // Any task other than Task1 gets the second command.
    return task == TaskId::Task1 ? first : second;
}

// The names follow the enum's order one for one. The array is sized by kCommandCount, so a command
// added to the enum without a name here gets an empty view and no compile error.
constexpr std::array<std::string_view, kCommandCount> kNames = {
    "Quit",           "HideToTray",         "ShowWindow",         "ShowAbout",
    "PowerOffNow",    "RestartNow",         "LogOffNow",          "SetUpTask1",
    "SetUpTask2",     "StartTask1",         "StartTask2",         "StopTask1",
    "StopTask2",      "PauseTask1",         "PauseTask2",         "ShowTask1",
    "ShowTask2",      "StatusLine1Clicked", "StatusLine2Clicked", "SoundBoxToggled",
    "TipsBoxToggled", "AutoStartBoxToggled", "OpenAdvancedSettings", "BackgroundClicked",
    "Tick",           "AutoRunQuestionDue", "AnotherCopyStarted", "WindowShown",
    "WindowRestored", "TrayHostAppeared",   "TrayHostLost",       "SettingsFileChanged",
    "ClockChanged",
};

}  // namespace

Command statusLineCommand(TaskId task) {
    return ofTask(task, Command::StatusLine1Clicked, Command::StatusLine2Clicked);
}
Command setUpCommand(TaskId task) {
    return ofTask(task, Command::SetUpTask1, Command::SetUpTask2);
}
Command startCommand(TaskId task) {
    return ofTask(task, Command::StartTask1, Command::StartTask2);
}
Command stopCommand(TaskId task) {
    return ofTask(task, Command::StopTask1, Command::StopTask2);
}
Command pauseCommand(TaskId task) {
    return ofTask(task, Command::PauseTask1, Command::PauseTask2);
}

std::string_view commandName(Command command) {
    // The enum's value indexes the table directly: StartTask1, value 9, gives "StartTask1".
    return kNames[static_cast<std::size_t>(command)];
}

}  // namespace kelvaro
