#pragma once
// The main window: both task rows, the status panel, the option boxes, the skinned title
// bar with its menu, the tray icon and the task timer. Handlers forward to the core.
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "core/app/MainWindowShell.h"
#include "core/app/TrayToolTip.h"
#include "core/shared/MainView.h"
#include "core/shared/MessageCapture.h"
#include "core/shared/MessageDialog.h"
#include "ui/qt/mainwindow/MainWindowHandlers.h"
#include "ui/qt/mainwindow/MessageBoxWindow.h"
#include "ui/qt/mainwindow/TrayHostWatch.h"

namespace kelvaro::qt {

class StatusPanel;
class TitleBar;

class MainWindow : public QWidget, public MainView, public MainWindowShell {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 611;
    static constexpr int kClientHeight = 338;

    explicit MainWindow(MainWindowHandlers& program);
    ~MainWindow() override;

    MessageDialog& messageBox() { return messageBox_; }
    MessageCapture& messageCapture() { return messageCapture_; }
    QTimer& taskTimer() { return TaskTimer; }
    QTimer& sleepTimer() { return SleepTimer; }
    QSystemTrayIcon& trayIcon() { return TrayIcon; }
    TrayHostWatch& trayHost() { return trayHost_; }

    // Parts of the start-up: the system font comes before the placement is restored, and the
    // border is fixed after it, since fixing freezes whatever size the window has then.
    void ApplyCosmetics();
    void SetFixedBorder();
    // The error box of a failed start-up step or handler (MainWindowShell too).
    void showError(const std::string& text) override;
    // Rehearsal: the title and the tray say so; a power request is told, not carried out.
    void markRehearsal();
    void showRehearsalNotice(const std::string& text);

    // Handlers.
    void backgroundClicked();
    void hideToTray();
    void quit();
    void powerOffNow();
    void restartNow();
    void logOffNow();
    void showAbout();
    void showWindow();
    void Task1StartButtonClick();
    void Task2StartButtonClick();
    void Task1StopButtonClick();
    void Task2StopButtonClick();
    void Task1SetButtonClick();
    void Task2SetButtonClick();
    void Task1RadioClick();
    void Task2RadioClick();
    void Task1LabelShowClick();
    void Task2LabelShowClick();
    void soundBoxToggled();
    void tipsBoxToggled();
    void autoStartBoxToggled();
    void openAdvancedSettings();
    void tick();
    void autoRunQuestionDue();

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
    void setMinimizeToTray(bool on) override;
    void minimizeApplication() override;
    void hideTaskbarButton() override;
    void showMainForm() override;
    bool isApplicationMinimized() const override;
    void bringToFront() override;
    void closeMainWindow() override;
    bool isTask1RadioChecked() const override;
    void setOptionBox(OptionBox box, bool checked) override;
    void storePlacement() override;
    bool isSystemTrayAvailable() const override;
    void showInformation(const std::string& text) override;

    StatusPanel& statusPanel() const { return *panel_; }
    // The close path has run and the window accepted its close.
    bool hasClosed() const { return closed_; }

protected:
    void showEvent(QShowEvent* event) override;  // windowShown
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TaskRow {
        QRadioButton* radio;
        QLabel* bgColor;
        QLabel* show;
        QPushButton* set;
        QPushButton* start;
        QPushButton* stop;
    };
    TaskRow buildTaskRow(int task, int top);
    QCheckBox* addCheckBox(const char* name, const QString& caption, QRect geometry);
    QPushButton* addButton(const char* name, const QString& caption, QRect geometry);
    void buildMenus();
    QAction* addMenuItem(QMenu& menu, const char* name, const QString& caption,
                         void (MainWindow::*handler)());
    void connectHandlers();
    void armTaskTimer();
    void refreshTrayToolTip();
    void endProgram();
    TaskRow& row(int task) { return task == 1 ? task1_ : task2_; }
    // A handler's error reaches the user in the error box; the program goes on.
    template <typename Handler>
    void guarded(Handler handler);

    MainWindowHandlers& program_;
    MessageBoxWindow messageBoxView_;
    MessageCapture messageCapture_;
    MessageDialog messageBox_;
    QWidget* background_;
    TitleBar* titleBar_;
    QWidget* client_;
    TaskRow task1_{};
    TaskRow task2_{};
    StatusPanel* panel_;
    QCheckBox* SoundCheckBox;
    QCheckBox* TipsCheckBox;
    QCheckBox* AutoStartCheckBox;
    QPushButton* SetupButton;
    QMenu titleBarMenu_;
    QMenu trayMenu_;
    QSystemTrayIcon TrayIcon;
    QTimer TaskTimer;
    QTimer SleepTimer;
    TrayToolTip trayToolTip_;
    TrayHostWatch trayHost_;
    bool minimizeToTray_ = false;
    bool closed_ = false;
};

}  // namespace kelvaro::qt
