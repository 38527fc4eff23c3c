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
#include "core/actions/PopupBoard.h"
#include "core/actions/PowerActions.h"
#include "core/actions/SoundCue.h"
#include "core/actions/TaskNotice.h"
#include "core/app/MainFormLogic.h"
#include "core/app/StartupSequence.h"
#include "core/config/ConfigFile.h"
#include "core/engine/EngineTaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/AutoRun.h"
#include "core/settings/SaveFormSize.h"
#include "core/shared/ProgramState.h"
#include "ui/win32/AboutBox.h"
#include "ui/win32/AdvancedSettingsDialog.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/NoticeList.h"
#include "ui/win32/RunListWindow.h"
#include "ui/win32/TaskSettingsDialog.h"
#include "ui/win32/Win32MessageBox.h"
#include "ui/win32/WindowPlacement.h"

namespace kelvaro {

class WindowsProgram : public MainWindowCommands,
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
    HWND mainWindow() const { return form1_.window(); }

    // MainWindowCommands.
    void run(MainCommand command) override;
    bool FormCloseQuery() override { return mainForm_.FormCloseQuery(); }
    void FormClose() override { mainForm_.FormClose(); }
    void storePlacement() override { SaveFormPos.StorePlacement(); }
    void endSession() override;

    // StartupSteps.
    void ApplyCosmetics() override {}
    void RestorePlacement() override { SaveFormPos.RestorePlacement(); }
    void SetFixedBorder() override {}
    void EnableTaskTimer() override { form1_.setTaskTimerEnabled(true); }
    void RestoreTaskState(TaskId task) override { engine_.RestoreTaskState(task); }
    void SelectTaskSwitch(int task) override { engine_.selectTaskSwitch(task); }
    void CheckAutoRunBox() override { autoRun_.RestoreAutoStartBox(); }
    void ClearNoticeSlots() override { board_.clear(); }
    void ArmAutoRunQuestion() override { autoRun_.ArmAutoRunQuestion(); }

    // TaskActions.
    void ShowTaskNotice(TaskId task) override { actions_.ShowTaskNotice(task); }
    void ExecuteTaskAction(TaskId task) override { actions_.ExecuteTaskAction(task); }

    // ProgramControl.
    void quitProgram() override { mainForm_.N1Click(); }
    void RestartSelf() override;
    bool isQuitting() const override { return state_.quitting; }

    // AutoRunView.
    bool autoStartChecked() const override;
    void setAutoStartChecked(bool checked) override;
    void setSleepTimerEnabled(bool enabled) override { form1_.startSleepTimer(enabled); }
    bool isShowing() const override { return form1_.isShowing(); }
    void clearFocus() override { form1_.clearFocus(); }
    bool askAutoRunQuestion() override;

private:
    void dispatch(MainCommand command);
    void runTaskCommand(MainCommand command);

    Platform platform_;
    ProgramState state_;
    ConfigFile config_;
    Win32MainWindow form1_;
    Win32MessageView msgDlg0View_;
    MessageDialog MsgDlg0;
    WindowPlacement form1Placement_;
    TSaveFormSize SaveFormPos;
    AutoRun autoRun_;
    MainFormLogic mainForm_;
    TaskEngine engine_;
    // The notice's menu reaches the tasks through the main window.
    EngineTaskControl taskControl_;
    PopupBoard board_;
    NoticeList notices_;
    SoundCue sound_;
    TaskNotice notice_;
    PowerActions actions_;
    Win32TaskSettingsDialog form2_;
    AdvancedSettingsDialog form3_;
    AboutBox form4_;
    Win32RunListWindow form5_;
};

}  // namespace kelvaro
