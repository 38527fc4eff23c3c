#pragma once
// Everything the main window, its menus, the tray icon and the command line can ask of the
// program, and the window events the core answers. A front end maps each of its controls
// and menu items to one of these; CommandDispatcher carries them out.
#include <string_view>

#include "core/shared/Task.h"

namespace kelvaro {

enum class Command {
    Quit,
    HideToTray,
    ShowWindow,
    ShowAbout,
    PowerOffNow,
    RestartNow,
    LogOffNow,
    SetUpTask1,
    SetUpTask2,
    StartTask1,
    StartTask2,
    StopTask1,
    StopTask2,
    PauseTask1,
    PauseTask2,
    ShowTask1,  // the task switch
    ShowTask2,
    StatusLine1Clicked,  // switches the panel to the other task
    StatusLine2Clicked,
    SoundBoxToggled,
    TipsBoxToggled,
    AutoStartBoxToggled,
    OpenAdvancedSettings,
    BackgroundClicked,
    Tick,
    AutoRunQuestionDue,
    AnotherCopyStarted,  // a second start, or the hot key
    WindowShown,
    WindowRestored,  // brought back from the taskbar by hand
    TrayHostAppeared,
    TrayHostLost,
    SettingsFileChanged,  // written, replaced or removed, by anyone
    ClockChanged,         // the wall clock set, or the machine awake again
};

inline constexpr int kCommandCount = static_cast<int>(Command::ClockChanged) + 1;

// The command of a task's own button.
Command setUpCommand(TaskId task);
Command startCommand(TaskId task);
Command stopCommand(TaskId task);
Command pauseCommand(TaskId task);
// The command a click on the task's status line runs.
Command statusLineCommand(TaskId task);

// A name for logs and for the front ends' object names ("Quit", "StartTask1").
std::string_view commandName(Command command);

}  // namespace kelvaro
