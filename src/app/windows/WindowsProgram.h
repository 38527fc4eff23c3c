#pragma once
// The composition on Windows: the core over the Windows services and the Win32 windows,
// created in the order the program has always created them.
#include <memory>
#include <string>
#include <vector>

#include "core/actions/PopupBoard.h"
#include "core/actions/PowerActions.h"
#include "core/actions/SoundCue.h"
#include "core/actions/TaskNotice.h"
#include "core/app/MainFormLogic.h"
#include "core/app/StartupSequence.h"
#include "core/config/ConfigFile.h"
#include "core/config/LegacyEncoding.h"
#include "core/engine/EngineTaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/AutoRun.h"
#include "core/settings/SaveFormSize.h"
#include "core/shared/ProgramState.h"
#include "platform/windows/RegistryPlacementStore.h"
#include "platform/windows/RunKeyAutostartEntries.h"
#include "platform/windows/Win32HotKeys.h"
#include "platform/windows/WindowsClock.h"
#include "platform/windows/WindowsFileSystem.h"
#include "platform/windows/WindowsPowerControl.h"
#include "platform/windows/WindowsProgramLauncher.h"
#include "platform/windows/WindowsSelfRestarter.h"
#include "platform/windows/WindowsSoundPlayer.h"
#include "platform/windows/WindowsWorkArea.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/NoticeList.h"
#include "ui/win32/Win32MessageBox.h"
#include "ui/win32/WindowPlacement.h"

namespace kelvaro {

class WindowsProgram : public MainWindowHandlers,
                       public StartupSteps,
                       public TaskActions,
                       public ProgramControl,
                       public AutoRunView {
public:
    WindowsProgram(std::string executablePath, std::vector<std::string> arguments);
    ~WindowsProgram() override;

    // Runs the main window's start-up and shows the window unless it starts hidden.
    void start();
    HWND mainWindow() const { return form1_.window(); }

    // MainWindowHandlers.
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
    void RestoreTaskState(const std::string& task) override { engine_.RestoreTaskState(task); }
    void SelectTaskSwitch(int task) override { engine_.selectTaskSwitch(task); }
    void CheckAutoRunBox() override { autoRun_.RestoreAutoStartBox(); }
    void ClearNoticeSlots() override { board_.clear(); }
    void ArmAutoRunQuestion() override { autoRun_.ArmAutoRunQuestion(); }

    // TaskActions.
    void ShowTaskNotice(const std::string& task) override { actions_.ShowTaskNotice(task); }
    void ExecuteTaskAction(const std::string& task) override { actions_.ExecuteTaskAction(task); }

    // ProgramControl.
    void quitProgram() override { mainForm_.N1Click(); }
    void RestartSelf() override;

    // AutoRunView.
    bool autoStartChecked() const override;
    void setAutoStartChecked(bool checked) override;
    void setSleepTimerEnabled(bool enabled) override { form1_.startSleepTimer(enabled); }
    bool isShowing() const override { return form1_.isShowing(); }
    void clearFocus() override { form1_.clearFocus(); }
    bool askAutoRunQuestion() override;

private:
    void runTaskCommand(MainCommand command);

    std::vector<std::string> arguments_;
    WindowsFileSystem disk_;
    LegacyEncodedFileSystem files_;
    ProgramState state_;
    WindowsClock clock_;
    ConfigFile config_;
    Win32HotKeys hotKeys_;
    Win32MainWindow form1_;
    Win32MessageView msgDlg0View_;
    MessageDialog MsgDlg0;
    RegistryPlacementStore placementStore_;
    WindowPlacement form1Placement_;
    TSaveFormSize SaveFormPos;
    RunKeyAutostartEntries autostart_;
    AutoRun autoRun_;
    MainFormLogic mainForm_;
    TaskEngine engine_;
    // The notice's menu reaches the tasks through the main window.
    EngineTaskControl taskControl_;
    WindowsPowerControl power_;
    WindowsProgramLauncher launcher_;
    WindowsSoundPlayer player_;
    WindowsWorkArea workArea_;
    WindowsSelfRestarter restarter_;
    PopupBoard board_;
    NoticeList notices_;
    SoundCue sound_;
    TaskNotice notice_;
    PowerActions actions_;
};

}  // namespace kelvaro
