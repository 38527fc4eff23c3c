#pragma once
// The composition root: every window and service of the program, created in the order
// the program has always created them, and the handlers that cross between them.
#include <memory>
#include <string>
#include <vector>

#include "core/app/MainFormLogic.h"
#include "core/app/StartupSequence.h"
#include "core/config/ConfigFile.h"
#include "core/engine/EngineTaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/AutoRun.h"
#include "core/settings/SaveFormSize.h"
#include "core/shared/ProgramState.h"
#include "platform/linux/desktop/SessionEnd.h"
#include "platform/linux/desktop/X11HotKeys.h"
#include "platform/linux/system/FilePlacementStore.h"
#include "platform/linux/system/PosixFileSystem.h"
#include "platform/linux/system/SystemClock.h"
#include "platform/linux/system/XdgAutostartEntries.h"
#include "ui/MainWindowAdapters.h"
#include "ui/dialogs/AboutForm.h"
#include "ui/dialogs/AdvSetForm.h"
#include "ui/dialogs/NewsForm.h"
#include "ui/dialogs/TaskSetForm.h"
#include "ui/mainwindow/TForm1.h"
#include "app/ActionServices.h"

namespace kelvaro {

class Program : public StartupSteps, public TaskActions, public ProgramControl {
public:
    // `arguments` without the program's own name.
    Program(std::string executablePath, std::vector<std::string> arguments);
    ~Program() override;

    // Runs the main window's start-up, creates the other windows and shows the main window
    // unless it starts hidden.
    void start();

    ProgramState& state() { return state_; }
    ConfigFile& config() { return config_; }
    TForm1& form1() { return form1_; }
    // Built on first use.
    TForm2& form2();
    TForm3& form3();
    TForm4& form4();
    TForm5& form5();
    MainFormLogic& mainForm() { return mainForm_; }
    TaskEngine& engine() { return engine_; }

    // Handlers of the main window carried out by other windows and services.
    void N5Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void TaskSetButtonClick(int task);
    void SetupButtonClick();
    void AutoStartCheckBox3Click();
    void SleepTimerTimer();
    void storePlacement();

    // StartupSteps.
    void ApplyCosmetics() override;
    void RestorePlacement() override;
    void SetFixedBorder() override;
    void EnableTaskTimer() override;
    void RestoreTaskState(const std::string& task) override;
    void SelectTaskSwitch(int task) override;
    void CheckAutoRunBox() override;
    void ClearNoticeSlots() override;
    void ArmAutoRunQuestion() override;

    // TaskActions.
    void ShowTaskNotice(const std::string& task) override;
    void ExecuteTaskAction(const std::string& task) override;

    // ProgramControl.
    void quitProgram() override;
    void RestartSelf() override;

private:
    void endSession();
    MessageBoxView& msgDlg1View();

    std::vector<std::string> arguments_;
    PosixFileSystem files_;
    ProgramState state_;
    SystemClock clock_;
    ConfigFile config_;
    X11HotKeys hotKeys_;
    TForm1 form1_;
    FilePlacementStore placementStore_;
    WidgetPlacement form1Placement_;
    TSaveFormSize SaveFormPos;
    XdgAutostartEntries autostart_;
    MainWindowAutoRun autoRunView_;
    AutoRun autoRun_;
    MainFormLogic mainForm_;
    TaskEngine engine_;
    // The notice's menu and the task settings dialog reach the tasks through the main window.
    EngineTaskControl taskControl_;
    ActionServices actions_;
    SessionEnd sessionEnd_;
    std::unique_ptr<MessageBoxView> msgDlg1View_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
};

}  // namespace kelvaro
