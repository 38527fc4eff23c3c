#include "app/linux/LinuxProgram.h"

#include <QCoreApplication>
#include <filesystem>

#include "core/config/ConfigLocation.h"
#include "ui/qt/notice/NoticeList.h"

namespace kelvaro {

namespace {

// Beside the executable when that folder can be written, else per user.
ProgramCore::SettingsPlace settingsPlace(const std::string& executablePath,
                                         const std::string& configHome) {
    return [folder = std::filesystem::path(executablePath).parent_path().string(),
            configHome](FileSystem& files) { return decideConfigPath(folder, files, configHome); };
}

}  // namespace

LinuxProgram::LinuxProgram(Platform platform, const std::string& configHome,
                           std::string executablePath, std::vector<std::string> arguments,
                           std::vector<std::string> startArguments, bool rehearsal)
    : mainWindowPlacement_(mainWindow_, kMainWindowPlacementName),
      autoRunView_(mainWindow_, mainWindow_, mainWindow_.autoRunQuestionTimer()),
      core_(std::move(platform), settingsPlace(executablePath, configHome),
            {executablePath, std::move(arguments), std::move(startArguments), rehearsal},
            {mainWindow_, mainWindow_, mainWindow_, mainWindowPlacement_, autoRunView_, *this,
             [](NoticeContext context) { return std::make_unique<qt::NoticeList>(context); }}) {
    mainWindow_.connectCommands(core_.commands());
    mainWindow_.setPlacementKeeper([this] { core_.storePlacement(); });
    QObject::connect(&sessionEnd_, &SessionEnd::terminated, &mainWindow_,
                     [this] { core_.endSession(); });
    QObject::connect(&sessionEnd_, &SessionEnd::commitRequested, &mainWindow_,
                     [this] { core_.sessionMayEnd(); });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &mainWindow_,
                     [this] { core_.saveAtExit(); });
    followTrayHost();
}

LinuxProgram::~LinuxProgram() = default;

// The desktop tells when a tray may have come or gone; asked only then while it tells of
// every kind of tray this display can have.
void LinuxProgram::followTrayHost() {
    qt::TrayHostWatch& trayHost = mainWindow_.trayHost();
    QObject::connect(&trayHostEvents_, &TrayHostEvents::mayHaveChanged, &trayHost,
                     &qt::TrayHostWatch::poll, Qt::QueuedConnection);
    if (trayHostEvents_.followsEveryTray()) trayHost.followEvents();
}

void LinuxProgram::start() {
    if (core_.start()) mainWindow_.show();
}

// The other windows are built the first time they are asked for: most sessions never open
// them, and each costs start-up time and memory (pictures, style polish). Built after the
// start-up in any case, the about box shows the version text and the advanced settings
// dialog the hot key that the start-up set.
qt::MessageBoxWindow& LinuxProgram::dialogMessageBox() {
    if (!dialogMessageBox_)
        dialogMessageBox_ = std::make_unique<qt::MessageBoxWindow>(&mainWindow_);
    return *dialogMessageBox_;
}

qt::TaskSettingsDialog& LinuxProgram::taskSettingsDialog() {
    if (!taskSettingsDialog_) {
        taskSettingsDialog_ = std::make_unique<qt::TaskSettingsDialog>(
            core_.config(), *core_.platform().clock, core_.state(), core_.tasks(),
            dialogMessageBox(), &mainWindow_);
        taskSettingsDialog_->setRunListWindow(
            [this]() -> qt::RunListWindow& { return runListWindow(); });
        taskSettingsDialog_->logic().setPowerSupport(
            [this] { return core_.platform().power->support(); });
    }
    return *taskSettingsDialog_;
}

qt::AdvancedSettingsDialog& LinuxProgram::advancedSettingsDialog() {
    if (!advancedSettingsDialog_)
        advancedSettingsDialog_ = std::make_unique<qt::AdvancedSettingsDialog>(
            core_.config(), *core_.platform().files, *core_.platform().hotKeys, core_.state(),
            &mainWindow_);
    return *advancedSettingsDialog_;
}

qt::AboutDialog& LinuxProgram::aboutDialog() {
    if (!aboutDialog_)
        aboutDialog_ = std::make_unique<qt::AboutDialog>(core_.state().versionText, &mainWindow_);
    return *aboutDialog_;
}

qt::RunListWindow& LinuxProgram::runListWindow() {
    if (!runListWindow_)
        runListWindow_ =
            std::make_unique<qt::RunListWindow>(core_.config(), core_.state(), dialogMessageBox());
    return *runListWindow_;
}

void LinuxProgram::openTaskSettings(TaskId task) {
    taskSettingsDialog().openForTask(taskNumber(task));
}

void LinuxProgram::openAdvancedSettings() {
    advancedSettingsDialog().showModal();
}

void LinuxProgram::openAbout() {
    aboutDialog().showModal();
}

}  // namespace kelvaro
