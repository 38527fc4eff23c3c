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
      form1_(*this),
      msgDlg0View_(form1_.window()),
      MsgDlg0(msgDlg0View_),
      form1Placement_(form1_.window(), "Form1"),
      SaveFormPos(form1Placement_, *platform_.placement),
      autoRun_(config_, *platform_.autostart, *this, MsgDlg0, state_.executablePath),
      mainForm_(state_, config_, form1_, form1_, *platform_.hotKeys),
      engine_(config_, *platform_.clock, form1_, MsgDlg0, *this, *this),
      taskControl_(engine_),
      notices_(NoticeContext{board_, taskControl_, *platform_.workArea}),
      sound_(config_, *platform_.files, *platform_.sound, state_.executablePath),
      notice_(config_, notices_, sound_),
      actions_(config_, state_, *platform_.power, *platform_.launcher, MsgDlg0, notice_),
      form2_(config_, *platform_.clock, state_, taskControl_, form1_.window()),
      form3_(config_, *platform_.files, *platform_.hotKeys, state_, form1_.window()),
      form4_(state_.versionText, form1_.window()),
      form5_(config_, state_) {
    form2_.logic().setPowerSupport([this] { return platform_.power->support(); });
    form2_.setRunListOpener([this](HWND dialog) { form5_.showBeside(dialog); });
    platform_.hotKeys->setHandler([this](int id) { mainForm_.WMHotKey(id); });
    SaveFormPos.Company = "VeskShutDown";
    SaveFormPos.ProductName = "Kelvaro Ver2.0";
    SaveFormPos.SubKey = "ShutDown";
    SaveFormPos.SaveMode = TSaveMode::smPositionOnly;
}

WindowsProgram::~WindowsProgram() = default;

void WindowsProgram::start() {
    StartupContext context{state_, config_, mainForm_, *this, state_.startArguments,
                           [this](const std::string& message) {
                               msgDlg0View_.showMessageBox(
                                   {"Kelvaro Ver2.0", MessageIcon::Stop, colors::kRed}, message);
                           }};
    if (RunStartupSequence(context)) form1_.showFirst(form1Placement_.stateAtFirstShow());
}

// A handler's error (a setting that cannot be saved) is told in the error box; an exception
// must not pass through the system's window procedure.
void WindowsProgram::run(MainCommand command) {
    try {
        dispatch(command);
    } catch (const std::exception& error) {
        form1_.showError(error.what());
    }
}

void WindowsProgram::dispatch(MainCommand command) {
    switch (command) {
        case MainCommand::N1Click: return mainForm_.N1Click();
        case MainCommand::N3Click: return mainForm_.N3Click();
        case MainCommand::N5Click: return actions_.N5Click();
        case MainCommand::N6Click: return actions_.N6Click();
        case MainCommand::N7Click: return actions_.N7Click();
        case MainCommand::TrayIconClick: return mainForm_.TrayIconClick();
        case MainCommand::SoundCheckBoxClick:
            return mainForm_.SoundCheckBoxClick(form1_.isOptionBoxChecked(OptionBox::SoundCheckBox));
        case MainCommand::TipsCheckBoxClick:
            return mainForm_.TipsCheckBoxClick(form1_.isOptionBoxChecked(OptionBox::TipsCheckBox));
        case MainCommand::AutoStartCheckBox3Click: return autoRun_.AutoStartCheckBox3Click();
        case MainCommand::suiForm1Click: return mainForm_.suiForm1Click();
        case MainCommand::TaskTimerTimer: return engine_.TaskTimerTimer();
        case MainCommand::SleepTimerTimer: return autoRun_.SleepTimerTimer();
        case MainCommand::InstanceMessage: return mainForm_.InstanceMessage();
        case MainCommand::Task1SetButtonClick: return form2_.openForTask(1);
        case MainCommand::Task2SetButtonClick: return form2_.openForTask(2);
        case MainCommand::SetupButtonClick: return form3_.showModal();
        case MainCommand::N8Click: return form4_.showModal();
        default:
            return runTaskCommand(command);
    }
}

void WindowsProgram::runTaskCommand(MainCommand command) {
    switch (command) {
        case MainCommand::Task1StartButtonClick: return engine_.Task1StartButtonClick();
        case MainCommand::Task2StartButtonClick: return engine_.Task2StartButtonClick();
        case MainCommand::Task1StopButtonClick: return engine_.Task1StopButtonClick();
        case MainCommand::Task2StopButtonClick: return engine_.Task2StopButtonClick();
        case MainCommand::Task1RadioClick: return engine_.Task1RadioClick();
        case MainCommand::Task2RadioClick: return engine_.Task2RadioClick();
        case MainCommand::Task1LabelShowClick: return engine_.Task1LabelShowClick();
        case MainCommand::Task2LabelShowClick: return engine_.Task2LabelShowClick();
        default: return;
    }
}

// The end of the session ends the program whatever the window shows, a box included: a
// refused close or a box waiting for an answer would hold up the user's log-off. Nobody is
// left to read a box, so a failed save goes to the debugger's output.
void WindowsProgram::endSession() {
    if (const std::string failure = mainForm_.beginQuit(); !failure.empty())
        OutputDebugStringW(toWide("Kelvaro: settings not saved at exit: " + failure).c_str());
    if (!form1_.hasClosed()) mainForm_.endQuit();
}

void WindowsProgram::RestartSelf() {
    kelvaro::RestartSelf(*platform_.restarter, state_, MsgDlg0);
}

bool WindowsProgram::autoStartChecked() const {
    return SendMessageW(form1_.control(MainCommand::AutoStartCheckBox3Click), BM_GETCHECK, 0, 0) ==
           BST_CHECKED;
}

void WindowsProgram::setAutoStartChecked(bool checked) {
    SendMessageW(form1_.control(MainCommand::AutoStartCheckBox3Click), BM_SETCHECK,
                 checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool WindowsProgram::askAutoRunQuestion() {
    return askQuestion(form1_.window(), "程序发生了一个请求",
                       "您是否要将本程序加入到系统启动项，这样将大大提高本程序的执行效率！");
}

}  // namespace kelvaro
