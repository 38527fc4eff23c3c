#pragma once
// The composition on Linux: the core over the Linux services and the Qt windows. The main
// window and what the core sees of it come first, then the core, then the windows that
// need the core's settings and tasks, built the first time they are opened.
#include <memory>
#include <string>
#include <vector>

#include "core/app/ProgramCore.h"
#include "platform/linux/desktop/SessionEnd.h"
#include "platform/linux/desktop/TrayHostEvents.h"
#include "ui/qt/MainWindowAdapters.h"
#include "ui/qt/dialogs/AboutDialog.h"
#include "ui/qt/dialogs/AdvancedSettingsDialog.h"
#include "ui/qt/dialogs/RunListWindow.h"
#include "ui/qt/dialogs/TaskSettingsDialog.h"
#include "ui/qt/mainwindow/MainWindow.h"

namespace kelvaro {

class LinuxProgram : public SecondaryWindows {
public:
    // `arguments` without the program's own name and the toolkit's options; `startArguments`
    // all of them, as given, for a restart; `configHome` holds the per-user settings. A
    // rehearsal tells power requests instead of carrying them out.
    LinuxProgram(Platform platform, const std::string& configHome, std::string executablePath,
                 std::vector<std::string> arguments, std::vector<std::string> startArguments,
                 bool rehearsal);
    ~LinuxProgram() override;

    // Runs the main window's start-up and shows the main window unless it starts hidden.
    void start();

    ProgramCore& core() { return core_; }
    ProgramState& state() { return core_.state(); }
    ConfigFile& config() { return core_.config(); }
    qt::MainWindow& mainWindow() { return mainWindow_; }
    // A request line of the command line, answered.
    std::string answerRequest(const std::string& line) { return core_.remote().answerLine(line); }
    // Built on first use.
    qt::TaskSettingsDialog& taskSettingsDialog();
    qt::AdvancedSettingsDialog& advancedSettingsDialog();
    qt::AboutDialog& aboutDialog();
    qt::RunListWindow& runListWindow();

    // SecondaryWindows.
    void openTaskSettings(TaskId task) override;
    void openAdvancedSettings() override;
    void openAbout() override;

private:
    qt::MessageBoxWindow& dialogMessageBox();
    void followTrayHost();

    qt::MainWindow mainWindow_;
    qt::WidgetPlacement mainWindowPlacement_;
    qt::MainWindowAutoRun autoRunView_;
    ProgramCore core_;
    SessionEnd sessionEnd_;
    TrayHostEvents trayHostEvents_;
    std::unique_ptr<qt::MessageBoxWindow> dialogMessageBox_;
    std::unique_ptr<qt::TaskSettingsDialog> taskSettingsDialog_;
    std::unique_ptr<qt::AdvancedSettingsDialog> advancedSettingsDialog_;
    std::unique_ptr<qt::AboutDialog> aboutDialog_;
    std::unique_ptr<qt::RunListWindow> runListWindow_;
};

}  // namespace kelvaro
