#pragma once
// Everything of the running program that both systems share: the settings, the two tasks,
// the actions, the start-up, the command dispatcher and the command line's answers. Each
// system's composition builds its front end's windows, hands them in and opens the
// secondary windows when asked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/actions/NoticeSlots.h"
#include "core/actions/PowerActions.h"
#include "core/actions/SoundCue.h"
#include "core/actions/TaskNotice.h"
#include "core/app/CommandDispatcher.h"
#include "core/app/MainWindowLogic.h"
#include "core/app/RemoteCommands.h"
#include "core/app/StartupSequence.h"
#include "core/app/WakeUpPlanner.h"
#include "core/config/ConfigFile.h"
#include "core/engine/EngineTaskControl.h"
#include "core/engine/TaskEngine.h"
#include "core/settings/AutoRun.h"
#include "core/settings/WindowPositionStore.h"
#include "core/shared/MessageCapture.h"
#include "core/shared/ProgramState.h"
#include "platform/Platform.h"

namespace kelvaro {

// The front end's main window as the core sees it, built before the core.
struct FrontEnd {
    MainView& view;
    MainWindowShell& shell;
    MessageView& messageBox;  // modal, over the main window
    PlacementWindow& placement;
    AutoRunView& autoRun;
    SecondaryWindows& windows;
    // The notices need the core's slot table and tasks, so the core asks for them.
    std::function<std::unique_ptr<NoticeHost>(NoticeContext)> makeNotices;
};

struct ProgramOptions {
    std::string executablePath;
    std::vector<std::string> arguments;  // without the program's name
    // All of them as given, the system's and toolkit's options too: a restart passes them
    // on, so that the new copy runs as this one (a rehearsal, a start with the session).
    std::vector<std::string> startArguments;
    bool rehearsal = false;              // power requests told, not carried out
};

class ProgramCore : public StartupSteps, public TaskActions, public ProgramControl {
public:
    // Decides where the settings file lives, before anything reads it.
    using SettingsPlace = std::function<std::string(FileSystem&)>;

    ProgramCore(Platform platform, const SettingsPlace& place, ProgramOptions options,
                FrontEnd frontEnd);
    ~ProgramCore() override;

    // The start-up; true when the main window is to be shown.
    bool start();

    CommandDispatcher& commands() { return commands_; }
    RemoteCommands& remote() { return remote_; }
    ProgramState& state() { return state_; }
    ConfigFile& config() { return config_; }
    TaskEngine& engine() { return engine_; }
    TaskControl& tasks() { return taskControl_; }
    MainWindowLogic& windowLogic() { return window_; }
    MessageDialog& messageBox() { return messageBox_; }
    Platform& platform() { return platform_; }
    bool rehearses() const { return options_.rehearsal; }

    // The desktop session is ending: the program ends whatever the window shows, a box
    // included.
    void endSession();
    // The session asks to close us, perhaps only for a checkpoint or a log-off the user
    // cancels: closes are let through for a minute.
    void sessionMayEnd();
    // The event loop is ending without the close path (no box can be answered any more).
    void saveAtExit();
    // Past the window's reach: nobody is left to read a box.
    void logSaveFailure(const std::string& failure);
    // The main window's place, kept for the next start.
    void storePlacement() { positionStore_.StorePlacement(); }

    // StartupSteps.
    void ApplyCosmetics() override { frontEnd_.shell.applySystemFont(); }
    void RestorePlacement() override { positionStore_.RestorePlacement(); }
    void SetFixedBorder() override { frontEnd_.shell.fixSize(); }
    void EnableTaskTimer() override { engine_.enableTimer(); }
    void RestoreTaskState(TaskId task) override { engine_.RestoreTaskState(task); }
    void SelectTaskSwitch(int task) override { engine_.selectTaskSwitch(task); }
    void CheckAutoRunBox() override { autoRun_.RestoreAutoStartBox(); }
    void ClearNoticeSlots() override { noticeSlots_.clear(); }
    void ArmAutoRunQuestion() override { autoRun_.ArmAutoRunQuestion(); }

    // TaskActions.
    void ShowTaskNotice(TaskId task) override { power_.ShowTaskNotice(task); }
    void ExecuteTaskAction(TaskId task) override { power_.ExecuteTaskAction(task); }

    // ProgramControl.
    void quitProgram() override { window_.quit(); }
    void RestartSelf() override;
    bool isQuitting() const override { return state_.quitting; }

private:
    void watchTime();

    FrontEnd frontEnd_;
    ProgramOptions options_;
    Platform platform_;
    ProgramState state_;
    ConfigFile config_;
    // While a command-line request runs, its boxes are collected for the answer.
    MessageCapture messageCapture_;
    MessageDialog messageBox_;
    WindowPositionStore positionStore_;
    AutoRun autoRun_;
    MainWindowLogic window_;
    TaskEngine engine_;
    EngineTaskControl taskControl_;
    NoticeSlots noticeSlots_;
    std::unique_ptr<NoticeHost> notices_;
    SoundCue sound_;
    TaskNotice notice_;
    PowerActions power_;
    WakeUpPlanner wakeUps_;
    CommandDispatcher commands_;
    RemoteCommands remote_;
};

}  // namespace kelvaro
