/*
 * Composes the Windows program. ProgramCore gets the platform, a callback that locates the
 * settings file, the start arguments and its views: the main window, its placement store, this
 * object in two roles and a notice-list factory. The dialogs are built over the core's settings,
 * state and tasks, and the constructor body hooks the main window's callbacks into the core.
 */
#include "app/windows/WindowsProgram.h"

#include <windows.h>

#include "app/windows/WindowsConfigPath.h"
#include "ui/win32/Controls.h"
#include "platform/windows/WindowsFolders.h"
#include "ui/win32/NoticeList.h"
#include "translation/Translation.h"

namespace kelvaro {

// Members are initialised in declaration order, so mainWindow_ exists when its handle is read
// here, and core_ exists before any dialog reads it. Reordering the fields in the header would
// break this.
WindowsProgram::WindowsProgram(Platform platform, const std::string& appData,
                               std::string executablePath, std::vector<std::string> arguments,
                               bool rehearsal)
    : mainWindowPlacement_(mainWindow_.window(), kMainWindowPlacementName),
      core_(std::move(platform),
            [appData](FileSystem& files) {
                // appData is captured by copy because the reference parameter ends with the
                // constructor, while the core keeps the callback.
                return windowsConfigPath(executableFolder(), files, appData);
            },
            // No option of its own is taken out of the arguments: a restart passes them all on.
            {std::move(executablePath), arguments, arguments, rehearsal},
            {mainWindow_, mainWindow_, mainWindow_, mainWindowPlacement_, *this, *this,
             [](NoticeContext context) { return std::make_unique<win32::NoticeList>(context); }}),
      taskSettingsDialog_(core_.config(), *core_.platform().clock, core_.state(), core_.tasks(),
                          mainWindow_.window()),
      advancedSettingsDialog_(core_.config(), *core_.platform().files,
                              *core_.platform().hotKeys, core_.state(), mainWindow_.window()),
      aboutDialog_(core_.state().versionText, mainWindow_.window()),
      runListWindow_(core_.config(), core_.state()) {
    mainWindow_.connectCommands(core_.commands());
    mainWindow_.setPlacementKeeper([this] { core_.storePlacement(); });
    mainWindow_.setSessionEndHandler([this] { core_.endSession(); });
    taskSettingsDialog_.logic().setPowerSupport([this] { return core_.platform().power->support(); });
    taskSettingsDialog_.setRunListOpener([this](HWND dialog) { runListWindow_.showBeside(dialog); });
}

WindowsProgram::~WindowsProgram() = default;

void WindowsProgram::start() {
    // The window is shown only when the core's start returns true, in the state the placement
    // store gives for the first showing.
    if (core_.start()) mainWindow_.showFirst(mainWindowPlacement_.stateAtFirstShow());
}

bool WindowsProgram::autoStartChecked() const {
    // The auto-start check box is found through the command it sends.
    return win32::isChecked(mainWindow_.control(Command::AutoStartBoxToggled));
}

void WindowsProgram::setAutoStartChecked(bool checked) {
    win32::setChecked(mainWindow_.control(Command::AutoStartBoxToggled), checked);
}

bool WindowsProgram::askAutoRunQuestion() {
    return win32::askQuestion(mainWindow_.window(), tr("程序发生了一个请求"),
                              tr("您是否要将本程序加入到系统启动项，这样将大大提高本程序的执行效率！"));
}

}  // namespace kelvaro
