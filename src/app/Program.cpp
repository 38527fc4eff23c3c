#include "app/Program.h"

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

Program::Program(Platform platform, const std::string& configHome, std::string executablePath,
                 std::vector<std::string> arguments, std::vector<std::string> startArguments,
                 bool rehearsal)
    : platform_(rehearsal ? rehearsed(std::move(platform),
                                      [this](const std::string& text) {
                                          form1_.showRehearsalNotice(text);
                                      })
                          : std::move(platform)),
      arguments_(std::move(arguments)),
      state_(initialState(std::move(executablePath), std::move(startArguments), *platform_.files,
                          configHome)),
      config_(*platform_.files, state_.configPath),
      form1_(*this),
      form1Placement_(form1_),
      SaveFormPos(form1Placement_, *platform_.placement),
      autoRunView_(form1_, form1_, form1_.sleepTimer()),
      autoRun_(config_, *platform_.autostart, autoRunView_, form1_.msgDlg0(),
               state_.executablePath),
      mainForm_(state_, config_, form1_, form1_, *platform_.hotKeys),
      engine_(config_, *platform_.clock, form1_, form1_.msgDlg0(), *this, *this),
      taskControl_(engine_),
      actions_(platform_, config_, state_, form1_.msgDlg0(), taskControl_),
      remote_(config_, *platform_.clock, engine_, form1_.messageCapture(), *this, rehearsal) {
    if (rehearsal) form1_.markRehearsal();
    platform_.hotKeys->setHandler([this](int id) { mainForm_.WMHotKey(id); });
    SaveFormPos.Company = "VeskShutDown";
    SaveFormPos.ProductName = "Kelvaro Ver2.0";
    SaveFormPos.SubKey = "ShutDown";
    SaveFormPos.SaveMode = TSaveMode::smPositionOnly;
    QObject::connect(&sessionEnd_, &SessionEnd::terminated, &form1_, [this] { endSession(); });
    // The session manager closes us after asking to save: that close must not be refused.
    // The same request also comes for a mere checkpoint or a log-off the user cancels, so the
    // window goes back to hiding on close if the session is still there a minute later.
    QObject::connect(&sessionEnd_, &SessionEnd::commitRequested, &form1_, [this] {
        const int before = state_.exitRequested;
        state_.exitRequested = 1;
        QTimer::singleShot(kSessionEndGraceMs, &form1_, [this, before] {
            if (!form1_.hasClosed()) state_.exitRequested = before;
        });
    });
    // Past the event loop's end no box can be answered (the session may be going away), so a
    // failed save is logged.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &form1_, [this] {
        if (!form1_.hasClosed()) logSaveFailure(mainForm_.beginQuit());
    });
}

Program::~Program() = default;

void Program::start() {
    StartupContext context{
        state_, config_,    mainForm_,
        *this,  arguments_, [this](const std::string& message) { form1_.showError(message); }};
    const bool showMainWindow = RunStartupSequence(context);
    if (showMainWindow) form1_.show();
}

// The other windows are built the first time they are asked for: most sessions never open
// them, and each costs start-up time and memory (pictures, style polish). Built after the
// start-up in any case, the about box shows the version text and the advanced settings
// dialog the hot key that the start-up set.
MessageBoxView& Program::msgDlg1View() {
    if (!msgDlg1View_) msgDlg1View_ = std::make_unique<MessageBoxView>(&form1_);
    return *msgDlg1View_;
}

TForm2& Program::form2() {
    if (!form2_) {
        form2_ = std::make_unique<TForm2>(config_, *platform_.clock, state_, taskControl_,
                                          msgDlg1View(), &form1_);
        form2_->setRunListWindow([this]() -> TForm5& { return form5(); });
        form2_->logic().setPowerSupport([this] { return platform_.power->support(); });
    }
    return *form2_;
}

TForm3& Program::form3() {
    if (!form3_)
        form3_ = std::make_unique<TForm3>(config_, *platform_.files, *platform_.hotKeys, state_,
                                          &form1_);
    return *form3_;
}

TForm4& Program::form4() {
    if (!form4_) form4_ = std::make_unique<TForm4>(state_.versionText, &form1_);
    return *form4_;
}

TForm5& Program::form5() {
    if (!form5_) form5_ = std::make_unique<TForm5>(config_, state_, msgDlg1View());
    return *form5_;
}

// The end of the session ends the program whatever the window shows, a box included: a
// refused close or a box waiting for an answer would hold up or break the user's log-off.
void Program::endSession() {
    logSaveFailure(mainForm_.beginQuit());
    mainForm_.endQuit();
}

void Program::logSaveFailure(const std::string& failure) {
    if (!failure.empty())
        qCCritical(lcPlatform).noquote() << "settings not saved at exit:" << failure.c_str();
}

void Program::N5Click() {
    actions_.actions().N5Click();
}
void Program::N6Click() {
    actions_.actions().N6Click();
}
void Program::N7Click() {
    actions_.actions().N7Click();
}
void Program::N8Click() {
    form4().showModal();
}
void Program::TaskSetButtonClick(int task) {
    form2().openForTask(task);
}
void Program::SetupButtonClick() {
    form3().showModal();
}
void Program::AutoStartCheckBox3Click() {
    autoRun_.AutoStartCheckBox3Click();
}
void Program::SleepTimerTimer() {
    autoRun_.SleepTimerTimer();
}
void Program::storePlacement() {
    SaveFormPos.StorePlacement();
}

void Program::ApplyCosmetics() {
    form1_.ApplyCosmetics();
}
void Program::RestorePlacement() {
    SaveFormPos.RestorePlacement();
}
void Program::SetFixedBorder() {
    form1_.SetFixedBorder();
}
void Program::EnableTaskTimer() {
    form1_.setTaskTimerEnabled(true);
}
void Program::RestoreTaskState(TaskId task) {
    engine_.RestoreTaskState(task);
}
void Program::SelectTaskSwitch(int task) {
    engine_.selectTaskSwitch(task);
}
void Program::CheckAutoRunBox() {
    autoRun_.RestoreAutoStartBox();
}
void Program::ClearNoticeSlots() {
    actions_.board().clear();
}
void Program::ArmAutoRunQuestion() {
    autoRun_.ArmAutoRunQuestion();
}

void Program::ShowTaskNotice(TaskId task) {
    actions_.actions().ShowTaskNotice(task);
}
void Program::ExecuteTaskAction(TaskId task) {
    actions_.actions().ExecuteTaskAction(task);
}

void Program::quitProgram() {
    mainForm_.N1Click();
}
void Program::RestartSelf() {
    actions_.RestartSelf();
}

void Program::showFromCommandLine() {
    mainForm_.InstanceMessage();
}
// The answer tells whether the save failed; the program ends once it has gone out.
std::string Program::quitFromCommandLine() {
    const std::string failure = mainForm_.beginQuit();
    QTimer::singleShot(0, &form1_, [this] { mainForm_.endQuit(); });
    return failure;
}

}  // namespace kelvaro
