#pragma once
// The main window on Windows: both task rows, the status panel, the option boxes, the
// window menu with the program's commands, the tray icon and the task timer, laid out from
// the core's tables. Every control runs a core command; the window class is the
// single-instance key.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CommandDispatcher.h"
#include "core/app/MainWindowLayout.h"
#include "core/app/MainWindowShell.h"
#include "core/shared/MainView.h"
#include "ui/win32/StatusPanel.h"
#include "ui/win32/TitleBar.h"
#include "ui/win32/TrayIcon.h"
#include "ui/win32/Window.h"

namespace kelvaro::win32 {

inline constexpr const wchar_t* kMainWindowClass = L"Kelvaro Ver 2.0 I love Selvina";
inline constexpr UINT kWakeUpMessage = 7558;  // posted by a second start

class MainWindow : public Window, public MainView, public MainWindowShell, public MessageView {
public:
    static constexpr int kClientWidth = kMainWindowClientWidth;  // at 96 DPI
    static constexpr int kClientHeight = kMainWindowClientHeight;
    static constexpr UINT kTrayMessage = WM_APP + 1;  // the tray icon's mouse, in lParam

    MainWindow();
    ~MainWindow() override;

    // Where the controls' commands go; set once, before the message loop runs.
    void connectCommands(CommandSink& commands) { commands_ = &commands; }
    // The placement is kept by the core's store; the window asks it through this.
    void setPlacementKeeper(std::function<void()> store) { storePlacement_ = std::move(store); }
    // Windows is ending the session: the program must close whatever the window shows.
    void setSessionEndHandler(std::function<void()> end) { endSession_ = std::move(end); }

    HWND control(Command command) const;  // the button, box or label that runs it
    StatusPanel& statusPanel() { return *panel_; }
    const TitleBar& titleBar() const { return *titleBar_; }
    void startAutoRunQuestionTimer(bool on);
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
    void armTaskTimer(int milliseconds) override;
    void stopTaskTimer() override { KillTimer(window(), kTaskTimer); }
    void showWarning(const std::string& text) override;

    // MainWindowShell.
    void setTrayIconVisible(bool visible) override;
    bool isTrayIconShown() const override { return tray_->isShown(); }
    void setMinimizeToTray(bool on) override { minimizeToTray_ = on; }
    void minimizeApplication() override;
    void hideTaskbarButton() override;
    void showMainForm() override;
    bool isApplicationMinimized() const override;
    void bringToFront() override;
    void closeMainWindow() override;
    bool isTask1RadioChecked() const override;
    void setOptionBox(OptionBox box, bool checked) override;
    void storePlacement() override;
    // Explorer's notification area is always there.
    bool isSystemTrayAvailable() const override { return true; }
    void showInformation(const std::string& text) override { showWarning(text); }
    bool isOptionBoxChecked(OptionBox box) const override;
    void setTrayToolTip(const std::string& text) override;
    void setWindowCaption(const std::string& caption) override;
    void showRehearsalNotice(const std::string& text) override;
    void runLater(int milliseconds, std::function<void()> action) override;
    bool hasClosed() const override { return closed_; }
    void quitEventLoop() override { PostQuitMessage(0); }
    void applySystemFont() override {}
    void fixSize() override {}
    void showError(const std::string& text) override;

    // MessageView: the main window's modal box.
    void showMessageBox(const MessageLook& look, const std::string& text) override;

private:
    static constexpr UINT_PTR kTaskTimer = 1;
    static constexpr UINT_PTR kAutoRunQuestionTimer = 2;
    static constexpr UINT_PTR kFirstLaterTimer = 16;
    static constexpr UINT kWarningMessage = WM_APP + 2;
    static constexpr WORD kFirstCommandId = 100;  // control and menu identifiers from here
    static WORD idOf(Command command) {
        return static_cast<WORD>(kFirstCommandId + static_cast<int>(command));
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void laidOut(UINT dpi) override;
    void run(Command command);
    void onTimer(WPARAM timer);
    void onCommand(WPARAM wParam, HWND from);
    bool onSysCommand(WPARAM command);
    LRESULT onColor(HDC dc, HWND child);
    void buildControls();
    HWND addControl(const MainWindowControl& control);
    void buildMenus();
    void runCommand(WORD id);
    // The chosen item's identifier, 0 for none.
    WORD showMenu(std::span<const MenuItem> items, POINT at, UINT flags);
    void showTrayMenu();
    void showTitleBarMenu(POINT at);
    void close();
    void showPendingNotices();
    void toggleOptionBox(Command box);
    // Fits the task's whole status line into its label at the window's DPI.
    void showStatusLine(int task);
    void setStatusTip(HWND line, const std::string& tip);

    struct PendingNotice {
        MessageLook look;
        std::string text;
    };

    CommandSink* commands_ = nullptr;
    std::function<void()> storePlacement_;
    std::function<void()> endSession_;
    std::unique_ptr<StatusPanel> panel_;
    std::unique_ptr<TitleBar> titleBar_;
    std::unique_ptr<TrayIcon> tray_;
    HICON icon_ = nullptr;
    COLORREF statusColors_[2] = {};
    HWND statusTips_ = nullptr;  // the status lines' tool tips
    std::string statusTexts_[2];  // the whole lines, refitted at another DPI
    std::wstring trayToolTip_;
    std::vector<PendingNotice> notices_;  // shown once the caller has returned
    std::map<UINT_PTR, std::function<void()>> later_;
    UINT_PTR nextLaterTimer_ = kFirstLaterTimer;
    int checkedTask_ = 1;
    bool minimizeToTray_ = false;
    bool closed_ = false;
};

}  // namespace kelvaro::win32
