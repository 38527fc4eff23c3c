#include "core/app/ProgramCore.h"

#include "core/actions/ExitRequestHold.h"
#include "core/actions/RehearsalPowerControl.h"
#include "core/actions/SelfRestart.h"
#include "core/app/MainWindowLayout.h"
#include "core/app/TrayToolTip.h"

namespace kelvaro {

namespace {

constexpr int kSessionEndGraceMs = 60 * 1000;

// Every power request only told: the system's power control stays behind the rehearsal.
Platform rehearsed(Platform platform, bool rehearsal, RehearsalPowerControl::Notice notice) {
    if (rehearsal)
        platform.power =
            std::make_unique<RehearsalPowerControl>(std::move(platform.power), std::move(notice));
    return platform;
}

// The settings file is placed before anything reads it.
ProgramState initialState(const ProgramOptions& options, const std::string& configPath) {
    ProgramState state;
    state.executablePath = options.executablePath;
    state.startArguments = options.startArguments;
    state.configPath = configPath;
    return state;
}

}  // namespace

ProgramCore::ProgramCore(Platform platform, const SettingsPlace& place, ProgramOptions options,
                         FrontEnd frontEnd)
    : frontEnd_(std::move(frontEnd)),
      options_(std::move(options)),
      platform_(rehearsed(std::move(platform), options_.rehearsal,
                          [this](const std::string& text) {
                              frontEnd_.shell.showRehearsalNotice(text);
                          })),
      state_(initialState(options_, place(*platform_.files))),
      config_(*platform_.files, state_.configPath),
      messageCapture_(frontEnd_.messageBox),
      messageBox_(messageCapture_),
      positionStore_(frontEnd_.placement, *platform_.placement),
      autoRun_(config_, *platform_.autostart, frontEnd_.autoRun, messageBox_,
               state_.executablePath),
      window_(state_, config_, frontEnd_.view, frontEnd_.shell, *platform_.hotKeys),
      engine_(config_, *platform_.clock, *platform_.awakeClock, frontEnd_.view, messageBox_, *this,
              *this),
      taskControl_(engine_),
      notices_(frontEnd_.makeNotices(NoticeContext{noticeSlots_, taskControl_, *platform_.workArea})),
      sound_(config_, *platform_.files, *platform_.sound, state_.executablePath),
      notice_(config_, *notices_, sound_),
      power_(config_, state_, *platform_.power, *platform_.launcher, messageBox_, notice_),
      wakeUps_({engine_, config_, *platform_.clock, *platform_.awakeClock, frontEnd_.view,
                frontEnd_.shell}),
      commands_({window_, engine_, power_, autoRun_, frontEnd_.windows, frontEnd_.shell,
                 messageCapture_, *platform_.log, wakeUps_},
                options_.rehearsal),
      remote_(config_, *platform_.clock, engine_, messageCapture_, commands_, options_.rehearsal) {
    platform_.hotKeys->setHandler(
        [this](int id) { commands_.guard([&] { window_.hotKeyPressed(id); }); });
    engine_.setConditionSources(&platform_.conditions,
                                [this](const std::function<void()>& event) { commands_.guard(event); });
    power_.watchAcceptedRequests(*platform_.clock, [this](std::function<void()> check) {
        frontEnd_.shell.runLater(static_cast<int>(ExitRequestHold::kGiveBackMs), std::move(check));
    });
    watchTime();
    positionStore_.Company = "VeskShutDown";
    positionStore_.ProductName = "Kelvaro Ver2.0";
    positionStore_.SubKey = "ShutDown";
    positionStore_.SaveMode = PlacementParts::PositionOnly;
}

ProgramCore::~ProgramCore() = default;

bool ProgramCore::start() {
    if (options_.rehearsal) {
        frontEnd_.shell.setWindowCaption(std::string(kMainWindowCaption) + kRehearsalMark);
        frontEnd_.shell.setTrayToolTip(TrayToolTipFirstLine(true));
    }
    StartupContext context{state_, config_, window_, *this, options_.arguments,
                           [this](const std::string& message) {
                               frontEnd_.messageBox.showMessageBox(errorLook(), message);
                           }};
    const bool show = RunStartupSequence(context);
    wakeUps_.arm();  // the tooltip waits for the first tick, as it always did
    return show;
}

// Between its wake-ups the program sleeps: what can change meanwhile tells it.
void ProgramCore::watchTime() {
    const bool watched = platform_.settingsWatch->watch(
        state_.configPath, [this] { commands_.run(Command::SettingsFileChanged); });
    if (!watched) {
        platform_.log->warning("the settings file cannot be watched, it is looked at every "
                               "second: " + state_.configPath);
        wakeUps_.tickEverySecond();
    }
    platform_.timeEvents->setHandler([this](TimeEvent) { commands_.run(Command::ClockChanged); });
}

void ProgramCore::RestartSelf() {
    kelvaro::RestartSelf(*platform_.restarter, state_, messageBox_);
}

// A refused close or a box waiting for an answer here would hold up or break the user's
// log-off.
void ProgramCore::endSession() {
    logSaveFailure(window_.beginQuit());
    if (frontEnd_.shell.hasClosed())
        frontEnd_.shell.quitEventLoop();
    else
        window_.endQuit();
}

// The session manager closes us after asking to save: that close must not be refused. The
// same request also comes for a mere checkpoint or a log-off the user cancels, so the window
// goes back to hiding on close if the session is still there a minute later.
void ProgramCore::sessionMayEnd() {
    const int before = state_.exitRequested;
    state_.exitRequested = 1;
    frontEnd_.shell.runLater(kSessionEndGraceMs, [this, before] {
        if (!frontEnd_.shell.hasClosed()) state_.exitRequested = before;
    });
}

void ProgramCore::saveAtExit() {
    if (!frontEnd_.shell.hasClosed()) logSaveFailure(window_.beginQuit());
}

void ProgramCore::logSaveFailure(const std::string& failure) {
    if (!failure.empty()) platform_.log->warning("settings not saved at exit: " + failure);
}

}  // namespace kelvaro
