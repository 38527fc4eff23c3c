#pragma once
// The composition root: every window and service of the program and the handlers that cross
// between them. Members are built in the order declared, each from the ones above it: the
// settings file before any window (every window reads it), the main window before what
// draws into it or hangs off its timers and message box, the engine before the task control
// and the actions that reach the tasks through it.
#include <memory>
#include <string>
#include <vector>

#include "app/linux/ActionServices.h"
#include "app/Platform.h"
#include "core/app/MainWindowLogic.h"
#include "core/app/RemoteCommands.h"
#include "core/app/StartupSequence.h"
#include "core/config/ConfigFile.h"
#include "core/engine/EngineTaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/AutoRun.h"
#include "core/settings/WindowPositionStore.h"
#include "core/shared/ProgramState.h"
#include "platform/linux/desktop/SessionEnd.h"
#include "ui/qt/MainWindowAdapters.h"
#include "ui/qt/dialogs/AboutDialog.h"
#include "ui/qt/dialogs/AdvancedSettingsDialog.h"
#include "ui/qt/dialogs/RunListWindow.h"
#include "ui/qt/dialogs/TaskSettingsDialog.h"
#include "ui/qt/mainwindow/MainWindow.h"

namespace kelvaro {

class LinuxProgram : public qt::MainWindowHandlers,
                public StartupSteps,
                public TaskActions,
                public ProgramControl,
                public RemoteWindow {
public:
    // `arguments` without the program's own name and the toolkit's options; `startArguments`
    // all of them, as given, for a restart; `configHome` holds the per-user settings. A
    // rehearsal tells power requests instead of carrying them out.
    LinuxProgram(Platform platform, const std::string& configHome, std::string executablePath,
                 std::vector<std::string> arguments, std::vector<std::string> startArguments,
                 bool rehearsal);
    ~LinuxProgram() override;

    // Runs the main window's start-up and shows the main window unless it starts hidden.
    void start();

    ProgramState& state() { return state_; }
    ConfigFile& config() { return config_; }
    qt::MainWindow& mainWindow() { return mainWindow_; }
    // A request line of the command line, answered.
    std::string answerRequest(const std::string& line) { return remote_.answerLine(line); }
    // Built on first use.
    qt::TaskSettingsDialog& taskSettingsDialog();
    qt::AdvancedSettingsDialog& advancedSettingsDialog();
    qt::AboutDialog& aboutDialog();
    qt::RunListWindow& runListWindow();

    // MainWindowHandlers.
    MainWindowLogic& mainWindowLogic() override { return mainWindowLogic_; }
    TaskEngine& engine() override { return engine_; }
    void powerOffNow() override;
    void restartNow() override;
    void logOffNow() override;
    void showAbout() override;
    void TaskSetButtonClick(int task) override;
    void openAdvancedSettings() override;
    void autoStartBoxToggled() override;
    void autoRunQuestionDue() override;
    void storePlacement() override;

    // StartupSteps.
    void ApplyCosmetics() override;
    void RestorePlacement() override;
    void SetFixedBorder() override;
    void EnableTaskTimer() override;
    void RestoreTaskState(TaskId task) override;
    void SelectTaskSwitch(int task) override;
    void CheckAutoRunBox() override;
    void ClearNoticeSlots() override;
    void ArmAutoRunQuestion() override;

    // TaskActions.
    void ShowTaskNotice(TaskId task) override;
    void ExecuteTaskAction(TaskId task) override;

    // ProgramControl.
    void quitProgram() override;
    void RestartSelf() override;
    bool isQuitting() const override { return state_.quitting; }

    // RemoteWindow.
    void showFromCommandLine() override;
    std::string quitFromCommandLine() override;

private:
    void endSession();
    // Past the window's reach: the session is ending.
    static void logSaveFailure(const std::string& failure);
    qt::MessageBoxWindow& dialogMessageBox();

    Platform platform_;
    std::vector<std::string> arguments_;
    ProgramState state_;
    ConfigFile config_;
    qt::MainWindow mainWindow_;
    qt::WidgetPlacement mainWindowPlacement_;
    WindowPositionStore positionStore_;
    qt::MainWindowAutoRun autoRunView_;
    AutoRun autoRun_;
    MainWindowLogic mainWindowLogic_;
    TaskEngine engine_;
    // The notice's menu and the task settings dialog reach the tasks through the main window.
    EngineTaskControl taskControl_;
    ActionServices actions_;
    RemoteCommands remote_;
    SessionEnd sessionEnd_;
    std::unique_ptr<qt::MessageBoxWindow> dialogMessageBox_;
    std::unique_ptr<qt::TaskSettingsDialog> taskSettingsDialog_;
    std::unique_ptr<qt::AdvancedSettingsDialog> advancedSettingsDialog_;
    std::unique_ptr<qt::AboutDialog> aboutDialog_;
    std::unique_ptr<qt::RunListWindow> runListWindow_;
};

}  // namespace kelvaro
