#pragma once
// The composition on Windows: the core over the Windows services and the Win32 windows.
// Members are built in the order declared, each from the ones above it: the settings file
// before any window (every window reads it), the main window before its message box and
// placement, the engine before the task control, the notices and the actions that reach
// the tasks through it.
#include <memory>
#include <string>
#include <vector>

#include "app/Platform.h"
#include "core/actions/NoticeSlots.h"
#include "core/actions/PowerActions.h"
#include "core/actions/SoundCue.h"
#include "core/actions/TaskNotice.h"
#include "core/app/MainWindowLogic.h"
#include "core/app/StartupSequence.h"
#include "core/config/ConfigFile.h"
#include "core/engine/EngineTaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/AutoRun.h"
#include "core/settings/WindowPositionStore.h"
#include "core/shared/ProgramState.h"
#include "ui/win32/AboutDialog.h"
#include "ui/win32/AdvancedSettingsDialog.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/NoticeList.h"
#include "ui/win32/RunListWindow.h"
#include "ui/win32/TaskSettingsDialog.h"
#include "ui/win32/MessageBoxWindow.h"
#include "ui/win32/WindowPlacement.h"

namespace kelvaro {

class WindowsProgram : public win32::MainWindowCommands,
                       public StartupSteps,
                       public TaskActions,
                       public ProgramControl,
                       public AutoRunView {
public:
    // `appData` holds the per-user settings (%APPDATA%); `arguments` without the program's name.
    WindowsProgram(Platform platform, const std::string& appData, std::string executablePath,
                   std::vector<std::string> arguments);
    ~WindowsProgram() override;

    // Runs the main window's start-up and shows the window unless it starts hidden.
    void start();
    HWND mainWindowHandle() const { return mainWindow_.window(); }

    // MainWindowCommands.
    void run(win32::MainCommand command) override;
    bool mayClose() override { return mainWindowLogic_.mayClose(); }
    void closing() override { mainWindowLogic_.closing(); }
    void storePlacement() override { positionStore_.StorePlacement(); }
    void endSession() override;

    // StartupSteps.
    void ApplyCosmetics() override {}
    void RestorePlacement() override { positionStore_.RestorePlacement(); }
    void SetFixedBorder() override {}
    void EnableTaskTimer() override { mainWindow_.setTaskTimerEnabled(true); }
    void RestoreTaskState(TaskId task) override { engine_.RestoreTaskState(task); }
    void SelectTaskSwitch(int task) override { engine_.selectTaskSwitch(task); }
    void CheckAutoRunBox() override { autoRun_.RestoreAutoStartBox(); }
    void ClearNoticeSlots() override { board_.clear(); }
    void ArmAutoRunQuestion() override { autoRun_.ArmAutoRunQuestion(); }

    // TaskActions.
    void ShowTaskNotice(TaskId task) override { actions_.ShowTaskNotice(task); }
    void ExecuteTaskAction(TaskId task) override { actions_.ExecuteTaskAction(task); }

    // ProgramControl.
    void quitProgram() override { mainWindowLogic_.quit(); }
    void RestartSelf() override;
    bool isQuitting() const override { return state_.quitting; }

    // AutoRunView.
    bool autoStartChecked() const override;
    void setAutoStartChecked(bool checked) override;
    void setSleepTimerEnabled(bool enabled) override { mainWindow_.startSleepTimer(enabled); }
    bool isShowing() const override { return mainWindow_.isShowing(); }
    void clearFocus() override { mainWindow_.clearFocus(); }
    bool askAutoRunQuestion() override;

private:
    void dispatch(win32::MainCommand command);
    void runTaskCommand(win32::MainCommand command);

    Platform platform_;
    ProgramState state_;
    ConfigFile config_;
    win32::MainWindow mainWindow_;
    win32::MessageBoxWindow messageBoxView_;
    MessageDialog messageBox_;
    win32::WindowPlacement mainWindowPlacement_;
    WindowPositionStore positionStore_;
    AutoRun autoRun_;
    MainWindowLogic mainWindowLogic_;
    TaskEngine engine_;
    // The notice's menu reaches the tasks through the main window.
    EngineTaskControl taskControl_;
    NoticeSlots board_;
    win32::NoticeList notices_;
    SoundCue sound_;
    TaskNotice notice_;
    PowerActions actions_;
    win32::TaskSettingsDialog taskSettingsDialog_;
    win32::AdvancedSettingsDialog advancedSettingsDialog_;
    win32::AboutDialog aboutDialog_;
    win32::RunListWindow runListWindow_;
};

}  // namespace kelvaro
