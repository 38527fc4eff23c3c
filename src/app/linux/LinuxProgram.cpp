#include "app/linux/LinuxProgram.h"

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>

#include "core/actions/RehearsalPowerControl.h"
#include "core/config/ConfigLocation.h"
#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

namespace {

constexpr int kSessionEndGraceMs = 60 * 1000;

// The settings file is placed before any window is made: every window holds the one ConfigFile.
ProgramState initialState(std::string executablePath, std::vector<std::string> startArguments,
                          FileSystem& files, const std::string& configHome) {
    ProgramState state;
    state.executablePath = std::move(executablePath);
    state.startArguments = std::move(startArguments);
    const std::string folder = std::filesystem::path(state.executablePath).parent_path().string();
    state.configPath = decideConfigPath(folder, files, configHome);
    return state;
}

// Every power request only told: the system's power control stays behind the rehearsal.
Platform rehearsed(Platform platform, RehearsalPowerControl::Notice notice) {
    platform.power =
        std::make_unique<RehearsalPowerControl>(std::move(platform.power), std::move(notice));
    return platform;
}

}  // namespace

LinuxProgram::LinuxProgram(Platform platform, const std::string& configHome, std::string executablePath,
                 std::vector<std::string> arguments, std::vector<std::string> startArguments,
                 bool rehearsal)
    : platform_(rehearsal ? rehearsed(std::move(platform),
                                      [this](const std::string& text) {
                                          mainWindow_.showRehearsalNotice(text);
                                      })
                          : std::move(platform)),
      arguments_(std::move(arguments)),
      state_(initialState(std::move(executablePath), std::move(startArguments), *platform_.files,
                          configHome)),
      config_(*platform_.files, state_.configPath),
      mainWindow_(*this),
      mainWindowPlacement_(mainWindow_, kMainWindowPlacementName),
      positionStore_(mainWindowPlacement_, *platform_.placement),
      autoRunView_(mainWindow_, mainWindow_, mainWindow_.sleepTimer()),
      autoRun_(config_, *platform_.autostart, autoRunView_, mainWindow_.messageBox(),
               state_.executablePath),
      mainWindowLogic_(state_, config_, mainWindow_, mainWindow_, *platform_.hotKeys),
      engine_(config_, *platform_.clock, mainWindow_, mainWindow_.messageBox(), *this, *this),
      taskControl_(engine_),
      actions_(platform_, config_, state_, mainWindow_.messageBox(), taskControl_),
      remote_(config_, *platform_.clock, engine_, mainWindow_.messageCapture(), *this, rehearsal) {
    if (rehearsal) mainWindow_.markRehearsal();
    platform_.hotKeys->setHandler([this](int id) { mainWindowLogic_.hotKeyPressed(id); });
    positionStore_.Company = "VeskShutDown";
    positionStore_.ProductName = "Kelvaro Ver2.0";
    positionStore_.SubKey = "ShutDown";
    positionStore_.SaveMode = PlacementParts::PositionOnly;
    QObject::connect(&sessionEnd_, &SessionEnd::terminated, &mainWindow_, [this] { endSession(); });
    // The session manager closes us after asking to save: that close must not be refused.
    // The same request also comes for a mere checkpoint or a log-off the user cancels, so the
    // window goes back to hiding on close if the session is still there a minute later.
    QObject::connect(&sessionEnd_, &SessionEnd::commitRequested, &mainWindow_, [this] {
        const int before = state_.exitRequested;
        state_.exitRequested = 1;
        QTimer::singleShot(kSessionEndGraceMs, &mainWindow_, [this, before] {
            if (!mainWindow_.hasClosed()) state_.exitRequested = before;
        });
    });
    // Past the event loop's end no box can be answered (the session may be going away), so a
    // failed save is logged.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &mainWindow_, [this] {
        if (!mainWindow_.hasClosed()) logSaveFailure(mainWindowLogic_.beginQuit());
    });
}

LinuxProgram::~LinuxProgram() = default;

void LinuxProgram::start() {
    StartupContext context{
        state_, config_,    mainWindowLogic_,
        *this,  arguments_, [this](const std::string& message) { mainWindow_.showError(message); }};
    const bool showMainWindow = RunStartupSequence(context);
    if (showMainWindow) mainWindow_.show();
}

// The other windows are built the first time they are asked for: most sessions never open
// them, and each costs start-up time and memory (pictures, style polish). Built after the
// start-up in any case, the about box shows the version text and the advanced settings
// dialog the hot key that the start-up set.
qt::MessageBoxWindow& LinuxProgram::dialogMessageBox() {
    if (!dialogMessageBox_) dialogMessageBox_ = std::make_unique<qt::MessageBoxWindow>(&mainWindow_);
    return *dialogMessageBox_;
}

qt::TaskSettingsDialog& LinuxProgram::taskSettingsDialog() {
    if (!taskSettingsDialog_) {
        taskSettingsDialog_ = std::make_unique<qt::TaskSettingsDialog>(config_, *platform_.clock, state_, taskControl_,
                                          dialogMessageBox(), &mainWindow_);
        taskSettingsDialog_->setRunListWindow([this]() -> qt::RunListWindow& { return runListWindow(); });
        taskSettingsDialog_->logic().setPowerSupport([this] { return platform_.power->support(); });
    }
    return *taskSettingsDialog_;
}

qt::AdvancedSettingsDialog& LinuxProgram::advancedSettingsDialog() {
    if (!advancedSettingsDialog_)
        advancedSettingsDialog_ = std::make_unique<qt::AdvancedSettingsDialog>(config_, *platform_.files, *platform_.hotKeys, state_,
                                          &mainWindow_);
    return *advancedSettingsDialog_;
}

qt::AboutDialog& LinuxProgram::aboutDialog() {
    if (!aboutDialog_) aboutDialog_ = std::make_unique<qt::AboutDialog>(state_.versionText, &mainWindow_);
    return *aboutDialog_;
}

qt::RunListWindow& LinuxProgram::runListWindow() {
    if (!runListWindow_) runListWindow_ = std::make_unique<qt::RunListWindow>(config_, state_, dialogMessageBox());
    return *runListWindow_;
}

// The end of the session ends the program whatever the window shows, a box included: a
// refused close or a box waiting for an answer would hold up or break the user's log-off.
void LinuxProgram::endSession() {
    logSaveFailure(mainWindowLogic_.beginQuit());
    mainWindowLogic_.endQuit();
}

void LinuxProgram::logSaveFailure(const std::string& failure) {
    if (!failure.empty())
        qCCritical(lcPlatform).noquote() << "settings not saved at exit:" << failure.c_str();
}

void LinuxProgram::powerOffNow() {
    actions_.actions().powerOffNow();
}
void LinuxProgram::restartNow() {
    actions_.actions().restartNow();
}
void LinuxProgram::logOffNow() {
    actions_.actions().logOffNow();
}
void LinuxProgram::showAbout() {
    aboutDialog().showModal();
}
void LinuxProgram::TaskSetButtonClick(int task) {
    taskSettingsDialog().openForTask(task);
}
void LinuxProgram::openAdvancedSettings() {
    advancedSettingsDialog().showModal();
}
void LinuxProgram::autoStartBoxToggled() {
    autoRun_.autoStartBoxToggled();
}
void LinuxProgram::autoRunQuestionDue() {
    autoRun_.autoRunQuestionDue();
}
void LinuxProgram::storePlacement() {
    positionStore_.StorePlacement();
}

void LinuxProgram::ApplyCosmetics() {
    mainWindow_.ApplyCosmetics();
}
void LinuxProgram::RestorePlacement() {
    positionStore_.RestorePlacement();
}
void LinuxProgram::SetFixedBorder() {
    mainWindow_.SetFixedBorder();
}
void LinuxProgram::EnableTaskTimer() {
    mainWindow_.setTaskTimerEnabled(true);
}
void LinuxProgram::RestoreTaskState(TaskId task) {
    engine_.RestoreTaskState(task);
}
void LinuxProgram::SelectTaskSwitch(int task) {
    engine_.selectTaskSwitch(task);
}
void LinuxProgram::CheckAutoRunBox() {
    autoRun_.RestoreAutoStartBox();
}
void LinuxProgram::ClearNoticeSlots() {
    actions_.board().clear();
}
void LinuxProgram::ArmAutoRunQuestion() {
    autoRun_.ArmAutoRunQuestion();
}

void LinuxProgram::ShowTaskNotice(TaskId task) {
    actions_.actions().ShowTaskNotice(task);
}
void LinuxProgram::ExecuteTaskAction(TaskId task) {
    actions_.actions().ExecuteTaskAction(task);
}

void LinuxProgram::quitProgram() {
    mainWindowLogic_.quit();
}
void LinuxProgram::RestartSelf() {
    actions_.RestartSelf();
}

void LinuxProgram::showFromCommandLine() {
    mainWindowLogic_.anotherCopyStarted();
}
// The answer tells whether the save failed; the program ends once it has gone out.
std::string LinuxProgram::quitFromCommandLine() {
    const std::string failure = mainWindowLogic_.beginQuit();
    QTimer::singleShot(0, &mainWindow_, [this] { mainWindowLogic_.endQuit(); });
    return failure;
}

}  // namespace kelvaro
