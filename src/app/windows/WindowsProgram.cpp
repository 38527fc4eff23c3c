#include "app/windows/WindowsProgram.h"

#include <windows.h>

#include "app/windows/WindowsConfigPath.h"
#include "core/actions/SelfRestart.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsFolders.h"

namespace kelvaro {

namespace {

// The settings file is placed before any window is made: every window holds the one ConfigFile.
ProgramState initialState(std::string executablePath, std::vector<std::string> arguments,
                          FileSystem& files, const std::string& appData) {
    ProgramState state;
    state.executablePath = std::move(executablePath);
    state.startArguments = std::move(arguments);
    state.configPath = windowsConfigPath(executableFolder(), files, appData);
    return state;
}

}  // namespace

WindowsProgram::WindowsProgram(Platform platform, const std::string& appData,
                               std::string executablePath, std::vector<std::string> arguments)
    : platform_(std::move(platform)),
      state_(initialState(std::move(executablePath), std::move(arguments), *platform_.files,
                          appData)),
      config_(*platform_.files, state_.configPath),
      mainWindow_(*this),
      messageBoxView_(mainWindow_.window()),
      messageBox_(messageBoxView_),
      mainWindowPlacement_(mainWindow_.window(), kMainWindowPlacementName),
      positionStore_(mainWindowPlacement_, *platform_.placement),
      autoRun_(config_, *platform_.autostart, *this, messageBox_, state_.executablePath),
      mainWindowLogic_(state_, config_, mainWindow_, mainWindow_, *platform_.hotKeys),
      engine_(config_, *platform_.clock, mainWindow_, messageBox_, *this, *this),
      taskControl_(engine_),
      notices_(NoticeContext{board_, taskControl_, *platform_.workArea}),
      sound_(config_, *platform_.files, *platform_.sound, state_.executablePath),
      notice_(config_, notices_, sound_),
      actions_(config_, state_, *platform_.power, *platform_.launcher, messageBox_, notice_),
      taskSettingsDialog_(config_, *platform_.clock, state_, taskControl_, mainWindow_.window()),
      advancedSettingsDialog_(config_, *platform_.files, *platform_.hotKeys, state_, mainWindow_.window()),
      aboutDialog_(state_.versionText, mainWindow_.window()),
      runListWindow_(config_, state_) {
    taskSettingsDialog_.logic().setPowerSupport([this] { return platform_.power->support(); });
    taskSettingsDialog_.setRunListOpener([this](HWND dialog) { runListWindow_.showBeside(dialog); });
    platform_.hotKeys->setHandler([this](int id) { mainWindowLogic_.hotKeyPressed(id); });
    positionStore_.Company = "VeskShutDown";
    positionStore_.ProductName = "Kelvaro Ver2.0";
    positionStore_.SubKey = "ShutDown";
    positionStore_.SaveMode = PlacementParts::PositionOnly;
}

WindowsProgram::~WindowsProgram() = default;

void WindowsProgram::start() {
    StartupContext context{state_, config_, mainWindowLogic_, *this, state_.startArguments,
                           [this](const std::string& message) {
                               messageBoxView_.showMessageBox(
                                   {"Kelvaro Ver2.0", MessageIcon::Stop, colors::kRed}, message);
                           }};
    if (RunStartupSequence(context)) mainWindow_.showFirst(mainWindowPlacement_.stateAtFirstShow());
}

// A handler's error (a setting that cannot be saved) is told in the error box; an exception
// must not pass through the system's window procedure.
void WindowsProgram::run(win32::MainCommand command) {
    try {
        dispatch(command);
    } catch (const std::exception& error) {
        mainWindow_.showError(error.what());
    }
}

void WindowsProgram::dispatch(win32::MainCommand command) {
    switch (command) {
        case win32::MainCommand::quit: return mainWindowLogic_.quit();
        case win32::MainCommand::hideToTray: return mainWindowLogic_.hideToTray();
        case win32::MainCommand::powerOffNow: return actions_.powerOffNow();
        case win32::MainCommand::restartNow: return actions_.restartNow();
        case win32::MainCommand::logOffNow: return actions_.logOffNow();
        case win32::MainCommand::showWindow: return mainWindowLogic_.showWindow();
        case win32::MainCommand::soundBoxToggled:
            return mainWindowLogic_.soundBoxToggled(mainWindow_.isOptionBoxChecked(OptionBox::SoundCheckBox));
        case win32::MainCommand::tipsBoxToggled:
            return mainWindowLogic_.tipsBoxToggled(mainWindow_.isOptionBoxChecked(OptionBox::TipsCheckBox));
        case win32::MainCommand::autoStartBoxToggled: return autoRun_.autoStartBoxToggled();
        case win32::MainCommand::backgroundClicked: return mainWindowLogic_.backgroundClicked();
        case win32::MainCommand::tick: return engine_.tick();
        case win32::MainCommand::autoRunQuestionDue: return autoRun_.autoRunQuestionDue();
        case win32::MainCommand::anotherCopyStarted: return mainWindowLogic_.anotherCopyStarted();
        case win32::MainCommand::Task1SetButtonClick: return taskSettingsDialog_.openForTask(1);
        case win32::MainCommand::Task2SetButtonClick: return taskSettingsDialog_.openForTask(2);
        case win32::MainCommand::openAdvancedSettings: return advancedSettingsDialog_.showModal();
        case win32::MainCommand::showAbout: return aboutDialog_.showModal();
        default:
            return runTaskCommand(command);
    }
}

void WindowsProgram::runTaskCommand(win32::MainCommand command) {
    switch (command) {
        case win32::MainCommand::Task1StartButtonClick: return engine_.Task1StartButtonClick();
        case win32::MainCommand::Task2StartButtonClick: return engine_.Task2StartButtonClick();
        case win32::MainCommand::Task1StopButtonClick: return engine_.Task1StopButtonClick();
        case win32::MainCommand::Task2StopButtonClick: return engine_.Task2StopButtonClick();
        case win32::MainCommand::Task1RadioClick: return engine_.Task1RadioClick();
        case win32::MainCommand::Task2RadioClick: return engine_.Task2RadioClick();
        case win32::MainCommand::Task1LabelShowClick: return engine_.Task1LabelShowClick();
        case win32::MainCommand::Task2LabelShowClick: return engine_.Task2LabelShowClick();
        default: return;
    }
}

// The end of the session ends the program whatever the window shows, a box included: a
// refused close or a box waiting for an answer would hold up the user's log-off. Nobody is
// left to read a box, so a failed save goes to the debugger's output.
void WindowsProgram::endSession() {
    if (const std::string failure = mainWindowLogic_.beginQuit(); !failure.empty())
        OutputDebugStringW(toWide("Kelvaro: settings not saved at exit: " + failure).c_str());
    if (!mainWindow_.hasClosed()) mainWindowLogic_.endQuit();
}

void WindowsProgram::RestartSelf() {
    kelvaro::RestartSelf(*platform_.restarter, state_, messageBox_);
}

bool WindowsProgram::autoStartChecked() const {
    return SendMessageW(mainWindow_.control(win32::MainCommand::autoStartBoxToggled), BM_GETCHECK, 0, 0) ==
           BST_CHECKED;
}

void WindowsProgram::setAutoStartChecked(bool checked) {
    SendMessageW(mainWindow_.control(win32::MainCommand::autoStartBoxToggled), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool WindowsProgram::askAutoRunQuestion() {
    return win32::askQuestion(mainWindow_.window(), "程序发生了一个请求",
                       "您是否要将本程序加入到系统启动项，这样将大大提高本程序的执行效率！");
}

}  // namespace kelvaro
