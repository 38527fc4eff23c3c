#pragma once
// The composition on Windows: the core over the Windows services and the Win32 windows.
// The main window and what the core sees of it come first, then the core, then the windows
// that need the core's settings and tasks.
#include <memory>
#include <string>
#include <vector>

#include "core/app/ProgramCore.h"
#include "ui/win32/AboutDialog.h"
#include "ui/win32/AdvancedSettingsDialog.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/MessageBoxWindow.h"
#include "ui/win32/RunListWindow.h"
#include "ui/win32/TaskSettingsDialog.h"
#include "ui/win32/WindowPlacement.h"

namespace kelvaro {

class WindowsProgram : public SecondaryWindows, public AutoRunView {
public:
    // `appData` holds the per-user settings (%APPDATA%); `arguments` without the program's name.
    WindowsProgram(Platform platform, const std::string& appData, std::string executablePath,
                   std::vector<std::string> arguments, bool rehearsal = false);
    ~WindowsProgram() override;

    // Runs the main window's start-up and shows the window unless it starts hidden.
    void start();
    HWND mainWindowHandle() const { return mainWindow_.window(); }
    ProgramCore& core() { return core_; }

    // SecondaryWindows.
    void openTaskSettings(TaskId task) override { taskSettingsDialog_.openForTask(taskNumber(task)); }
    void openAdvancedSettings() override { advancedSettingsDialog_.showModal(); }
    void openAbout() override { aboutDialog_.showModal(); }

    // AutoRunView.
    bool autoStartChecked() const override;
    void setAutoStartChecked(bool checked) override;
    void setSleepTimerEnabled(bool enabled) override {
        mainWindow_.startAutoRunQuestionTimer(enabled);
    }
    bool isShowing() const override { return mainWindow_.isShowing(); }
    void clearFocus() override { mainWindow_.clearFocus(); }
    bool askAutoRunQuestion() override;

private:
    win32::MainWindow mainWindow_;
    win32::WindowPlacement mainWindowPlacement_;
    ProgramCore core_;
    win32::TaskSettingsDialog taskSettingsDialog_;
    win32::AdvancedSettingsDialog advancedSettingsDialog_;
    win32::AboutDialog aboutDialog_;
    win32::RunListWindow runListWindow_;
};

}  // namespace kelvaro
