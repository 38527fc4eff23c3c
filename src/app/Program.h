#pragma once
// The composition root: every window and service of the program and the handlers that cross
// between them. Members are built in the order declared, each from the ones above it: the
// settings file before any window (every window reads it), the main window before what
// draws into it or hangs off its timers and message box, the engine before the task control
// and the actions that reach the tasks through it.
#include <memory>
#include <string>
#include <vector>

#include "app/ActionServices.h"
#include "app/Platform.h"
#include "core/app/MainFormLogic.h"
#include "core/app/RemoteCommands.h"
#include "core/app/StartupSequence.h"
#include "core/config/ConfigFile.h"
#include "core/engine/EngineTaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/AutoRun.h"
#include "core/settings/SaveFormSize.h"
#include "core/shared/ProgramState.h"
#include "platform/linux/desktop/SessionEnd.h"
#include "ui/MainWindowAdapters.h"
#include "ui/dialogs/AboutForm.h"
#include "ui/dialogs/AdvSetForm.h"
#include "ui/dialogs/NewsForm.h"
#include "ui/dialogs/TaskSetForm.h"
#include "ui/mainwindow/TForm1.h"

namespace kelvaro {

class Program : public MainWindowHandlers,
                public StartupSteps,
                public TaskActions,
                public ProgramControl,
                public RemoteWindow {
public:
    // `arguments` without the program's own name and the toolkit's options; `startArguments`
    // all of them, as given, for a restart; `configHome` holds the per-user settings. A
    // rehearsal tells power requests instead of carrying them out.
    Program(Platform platform, const std::string& configHome, std::string executablePath,
            std::vector<std::string> arguments, std::vector<std::string> startArguments,
            bool rehearsal);
    ~Program() override;

    // Runs the main window's start-up and shows the main window unless it starts hidden.
    void start();

    ProgramState& state() { return state_; }
    ConfigFile& config() { return config_; }
    TForm1& form1() { return form1_; }
    // A request line of the command line, answered.
    std::string answerRequest(const std::string& line) { return remote_.answerLine(line); }
    // Built on first use.
    TForm2& form2();
    TForm3& form3();
    TForm4& form4();
    TForm5& form5();

    // MainWindowHandlers.
    MainFormLogic& mainForm() override { return mainForm_; }
    TaskEngine& engine() override { return engine_; }
    void N5Click() override;
    void N6Click() override;
    void N7Click() override;
    void N8Click() override;
    void TaskSetButtonClick(int task) override;
    void SetupButtonClick() override;
    void AutoStartCheckBox3Click() override;
    void SleepTimerTimer() override;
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
    MessageBoxView& msgDlg1View();

    Platform platform_;
    std::vector<std::string> arguments_;
    ProgramState state_;
    ConfigFile config_;
    TForm1 form1_;
    WidgetPlacement form1Placement_;
    TSaveFormSize SaveFormPos;
    MainWindowAutoRun autoRunView_;
    AutoRun autoRun_;
    MainFormLogic mainForm_;
    TaskEngine engine_;
    // The notice's menu and the task settings dialog reach the tasks through the main window.
    EngineTaskControl taskControl_;
    ActionServices actions_;
    RemoteCommands remote_;
    SessionEnd sessionEnd_;
    std::unique_ptr<MessageBoxView> msgDlg1View_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
};

}  // namespace kelvaro
