#pragma once
// The main window: both task rows, the status panel, the option boxes, the skinned title
// bar with its menu, the tray icon and the task timer, laid out from the core's tables.
// Every control runs a core command.
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <map>

#include "core/app/CommandDispatcher.h"
#include "core/app/MainWindowLayout.h"
#include "core/app/MainWindowShell.h"
#include "core/shared/MainView.h"
#include "core/shared/MessageDialog.h"
#include "ui/qt/mainwindow/MessageBoxWindow.h"
#include "ui/qt/mainwindow/TrayHostWatch.h"

namespace kelvaro::qt {

class StatusPanel;
class TitleBar;

class MainWindow : public QWidget, public MainView, public MainWindowShell, public MessageView {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Where the controls' commands go; set once, before the event loop runs.
    void connectCommands(CommandSink& commands) { commands_ = &commands; }

    QTimer& autoRunQuestionTimer() { return autoRunQuestionTimer_; }
    const QTimer& taskTimer() const { return taskTimer_; }
    QSystemTrayIcon& trayIcon() { return trayIcon_; }
    TrayHostWatch& trayHost() { return trayHost_; }
    StatusPanel& statusPanel() const { return *panel_; }
    // The button, box or label that runs `command`.
    QWidget* control(Command command) const { return controls_.at(command); }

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
    void stopTaskTimer() override { taskTimer_.stop(); }
    void showWarning(const std::string& text) override;

    // MainWindowShell.
    void setTrayIconVisible(bool visible) override;
    bool isTrayIconShown() const override { return trayIcon_.isVisible(); }
    void setMinimizeToTray(bool on) override { minimizeToTray_ = on; }
    void minimizeApplication() override;
    void hideTaskbarButton() override { hide(); }
    void showMainForm() override;
    bool isApplicationMinimized() const override { return !isVisible() || isMinimized(); }
    void bringToFront() override;
    void closeMainWindow() override { close(); }
    bool isTask1RadioChecked() const override;
    void setOptionBox(OptionBox box, bool checked) override;
    void storePlacement() override;
    bool isSystemTrayAvailable() const override { return trayHost_.isAvailable(); }
    void showInformation(const std::string& text) override;
    bool isOptionBoxChecked(OptionBox box) const override;
    void setTrayToolTip(const std::string& text) override;
    void setWindowCaption(const std::string& caption) override;
    void showRehearsalNotice(const std::string& text) override;
    void runLater(int milliseconds, std::function<void()> action) override;
    bool hasClosed() const override { return closed_; }
    void quitEventLoop() override;
    void applySystemFont() override;
    void fixSize() override { setFixedSize(size()); }
    void showError(const std::string& text) override;

    // MessageView: the main window's modal box.
    void showMessageBox(const MessageLook& look, const std::string& text) override;

    // The placement is kept by the core's store; the window asks it through this.
    void setPlacementKeeper(std::function<void()> store) { storePlacement_ = std::move(store); }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* addControl(const MainWindowControl& control);
    void buildMenu(QMenu& menu, const char* name, std::span<const MenuItem> items);
    void connectWindowEvents();
    void run(Command command);
    void endProgram();
    QAbstractButton* button(Command command) const;
    QLabel* statusLine(int task) const;
    // Fits the task's whole status line into its label in the label's font of now.
    void showStatusLine(int task);

    CommandSink* commands_ = nullptr;
    MessageBoxWindow messageBoxView_;
    QWidget* background_;
    TitleBar* titleBar_;
    QWidget* client_;
    StatusPanel* panel_;
    std::map<Command, QWidget*> controls_;
    QMenu titleBarMenu_;
    QMenu trayMenu_;
    QSystemTrayIcon trayIcon_;
    QTimer taskTimer_;
    QTimer autoRunQuestionTimer_;
    TrayHostWatch trayHost_;
    std::function<void()> storePlacement_;
    bool minimizeToTray_ = false;
    bool closed_ = false;
    std::string statusTexts_[2];  // the whole lines, refitted when the font changes
};

}  // namespace kelvaro::qt
