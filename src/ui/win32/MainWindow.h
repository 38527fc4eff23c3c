#pragma once
// The main window on Windows: both task rows, the status panel, the option boxes, the
// window menu with the program's commands, the tray icon and the task timer. The window
// class is the single-instance key. Handlers go to MainWindowCommands (the program).
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/MainWindowShell.h"
#include "core/shared/MainView.h"
#include "ui/win32/DpiLayout.h"
#include "ui/win32/StatusPanel.h"
#include "ui/win32/TitleBar.h"
#include "ui/win32/TrayIcon.h"

namespace kelvaro::win32 {

inline constexpr const wchar_t* kMainWindowClass = L"Kelvaro Ver 2.0 I love Selvina";
inline constexpr UINT kWakeUpMessage = 7558;  // posted by a second start

// The controls and commands, named as the handlers they run.
enum class MainCommand {
    quit, hideToTray, powerOffNow, restartNow, logOffNow, showAbout, showWindow,
    Task1StartButtonClick, Task2StartButtonClick, Task1StopButtonClick, Task2StopButtonClick,
    Task1SetButtonClick, Task2SetButtonClick, Task1RadioClick, Task2RadioClick,
    Task1LabelShowClick, Task2LabelShowClick, soundBoxToggled, tipsBoxToggled,
    autoStartBoxToggled, openAdvancedSettings, backgroundClicked, tick, autoRunQuestionDue,
    anotherCopyStarted,
};

class MainWindowCommands {
public:
    virtual ~MainWindowCommands() = default;
    virtual void run(MainCommand command) = 0;
    virtual bool mayClose() = 0;
    virtual void closing() = 0;
    virtual void storePlacement() = 0;  // positionStore_
    // Windows is ending the session: the program must close whatever the window shows.
    virtual void endSession() = 0;
};

class MainWindow : public MainView, public MainWindowShell {
public:
    static constexpr int kClientWidth = 611;  // at 96 DPI
    static constexpr int kClientHeight = 338;

    explicit MainWindow(MainWindowCommands& handlers);
    ~MainWindow() override;

    HWND window() const { return window_; }
    HWND control(MainCommand command) const;  // the button, box or label that runs it
    StatusPanel& statusPanel() { return *panel_; }
    const TitleBar& titleBar() const { return *titleBar_; }
    bool isOptionBoxChecked(OptionBox box) const;
    void startSleepTimer(bool on);
    bool hasClosed() const { return closed_; }
    // The first show, in the stored state: 1 minimised to the taskbar; the fixed-size window
    // has no maximised state, so 2 shows it normally.
    void showFirst(int storedState);

    // MainView.
    void setStatusLine(int task, const std::string& text) override;
    void setStatusColor(int task, Rgb color) override;
    void setStartEnabled(int task, bool enabled) override;
    void setStopEnabled(int task, bool enabled) override;
    void checkTaskRadio(int task) override;
    void setPanelCaption(const std::string& text) override;
    void showModeBox(int mode) override;
    void setLabel(PanelLabel label, const std::string& text) override;
    void setLabelColor(PanelLabel label, Rgb color) override;
    void setMarkerHint(const std::string& hint) override;
    void placeMarker(TodayMarker marker, int left, int top) override;
    void hideMarker(TodayMarker marker) override;
    bool isShowing() const override;
    void clearFocus() override;
    void setTaskTimerEnabled(bool enabled) override;
    void showWarning(const std::string& text) override;

    // MainWindowShell.
    void setTrayIconVisible(bool visible) override;
    void setMinimizeToTray(bool on) override { minimizeToTray_ = on; }
    void minimizeApplication() override;
    void hideTaskbarButton() override;
    void showMainForm() override;
    bool isApplicationMinimized() const override;
    void bringToFront() override;
    void closeMainWindow() override;
    bool isTask1RadioChecked() const override;
    void setOptionBox(OptionBox box, bool checked) override;
    void storePlacement() override { handlers_.storePlacement(); }
    // Explorer's notification area is always there.
    bool isSystemTrayAvailable() const override { return true; }
    void showInformation(const std::string& text) override { showWarning(text); }
    void showError(const std::string& text) override;

private:
    static constexpr UINT_PTR kTaskTimer = 1;
    static constexpr UINT_PTR kSleepTimer = 2;
    static constexpr UINT kTrayMessage = WM_APP + 1;
    static constexpr UINT kWarningMessage = WM_APP + 2;
    static constexpr WORD kFirstCommandId = 100;  // control and menu identifiers from here
    static WORD idOf(MainCommand command) {
        return static_cast<WORD>(kFirstCommandId + static_cast<int>(command));
    }

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void onTimer(WPARAM timer);
    void onCommand(WPARAM wParam, HWND from);
    bool onSysCommand(WPARAM command);
    LRESULT onColor(HDC dc, HWND child);
    void buildControls();
    void layout(UINT dpi);
    void buildMenus();
    HWND addControl(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at, MainCommand id);
    void runCommand(WORD id);
    void showTrayMenu();
    void showTitleBarMenu(POINT at);
    void armTaskTimer();
    void close();
    void showPendingWarnings();
    void toggleOptionBox(MainCommand box);

    MainWindowCommands& handlers_;
    HWND window_ = nullptr;
    std::unique_ptr<StatusPanel> panel_;
    std::unique_ptr<TitleBar> titleBar_;
    std::unique_ptr<TrayIcon> tray_;
    HICON icon_ = nullptr;
    HFONT font_ = nullptr;
    DpiLayout places_;
    COLORREF statusColors_[2] = {};
    std::vector<std::string> warnings_;  // shown once the caller has returned
    int checkedTask_ = 1;
    bool minimizeToTray_ = false;
    bool closed_ = false;
};

}  // namespace kelvaro::win32
