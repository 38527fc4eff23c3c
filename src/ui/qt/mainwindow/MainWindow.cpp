/*
 * Builds the frameless main window: a styled background filling the window, a self-drawn title bar
 * on top and a client area below it that holds the task bands, the table-driven controls and the
 * status panel. Every control, menu action, timer, shortcut and tray signal is turned into a
 * Command and passed to run, which forwards it only once connectCommands has set the sink, so
 * commands raised during construction are dropped. Mouse presses on the client area and the status
 * lines reach eventFilter, which also refits a status line when its font changes. Closing asks the
 * sink's mayClose, and then endProgram closes any visible dialog and leaves the event loop.
 */
#include "ui/qt/mainwindow/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "core/app/TrayToolTip.h"
#include "ui/qt/mainwindow/Pictures.h"
#include "ui/qt/mainwindow/StatusPanel.h"
#include "ui/qt/mainwindow/TitleBar.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

namespace {

// Place fields map in order to QRect's left, top, width and height.
QRect rectOf(Place at) {
    return {at.left, at.top, at.width, at.height};
}

}  // namespace

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      messageBoxView_(this),
      titleBarMenu_(this),
      trayMenu_(this) {
    const QString caption = QString::fromUtf8(kMainWindowCaption);
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(caption);
    setWindowIcon(programIcon());
    setAccessibleName(caption);
    // The window has no system frame, so its fixed height is the client height plus the title bar
    // that it draws itself.
    setFixedSize(kMainWindowClientWidth, kMainWindowClientHeight + TitleBar::kHeight);
    move(0, 0);

    // The background covers the whole window, including the part under the title bar;
    // WA_StyledBackground lets the style sheet paint this plain QWidget.
    background_ = new QWidget(this);
    background_->setObjectName(QStringLiteral("Background"));
    background_->setAttribute(Qt::WA_StyledBackground);
    background_->setGeometry(rect());
    titleBar_ = new TitleBar(this);
    titleBar_->setGeometry(0, 0, kMainWindowClientWidth, TitleBar::kHeight);
    titleBar_->setCaption(caption);
    // A child of the background, offset by the title bar's height so that its controls start just
    // below the bar.
    client_ = new QWidget(background_);
    client_->setGeometry(0, TitleBar::kHeight, kMainWindowClientWidth, kMainWindowClientHeight);
    // Lets a press on the empty client area reach eventFilter as BackgroundClicked.
    client_->installEventFilter(this);

    buildControls();
    taskTimer_.setObjectName(QStringLiteral("TaskTimer"));
    // Fires once per arming; armTaskTimer starts it again after each tick.
    taskTimer_.setSingleShot(true);
    taskTimer_.setTimerType(Qt::PreciseTimer);
    autoRunQuestionTimer_.setObjectName(QStringLiteral("AutoRunQuestionTimer"));
    // Only set up here and not started; once started it repeats every 1000 ms.
    autoRunQuestionTimer_.setInterval(1000);
    trayIcon_.setIcon(windowIcon());
    trayIcon_.setToolTip(caption);
    buildMenu(titleBarMenu_, "TitleBarMenu", WindowMenu());
    buildMenu(trayMenu_, "TrayMenu", TrayMenu());
    trayIcon_.setContextMenu(&trayMenu_);
    connectWindowEvents();
    // availabilityChanged is connected in connectWindowEvents before this start, so any change the
    // watch reports afterwards reaches run.
    trayHost_.start();
}

MainWindow::~MainWindow() = default;

void MainWindow::run(Command command) {
    // A command raised while no sink is set, as during construction, is dropped.
    if (commands_) commands_->run(command);
}

// The status line's band and the panel are the window's look; the rows come from the core.
void MainWindow::buildControls() {
    // One band per task under its status line, named by task number for the style sheet.
    for (TaskId task : kTaskIds) {
        auto* band = new QLabel(client_);
        band->setObjectName(QStringLiteral("Task%1LabelBgColor").arg(taskNumber(task)));
        band->setGeometry(rectOf(StatusLineBand(task)));
    }
    // The map is keyed by command; if the table held a command twice, the later widget would
    // replace the earlier one in the map.
    for (const MainWindowControl& control : MainWindowControls())
        controls_[control.command] = addControl(control);
    // This emits toggled and so reaches run(ShowTask1), but the sink is not yet set, so only the
    // checked state is kept.
    button(Command::ShowTask1)->setChecked(true);
    panel_ = new StatusPanel(client_);
    panel_->setGeometry(rectOf(kStatusPanelPlace));
    panel_->setCaption(qtr("任务状态显示，当前显示  [任务一]"));
}

QWidget* MainWindow::addControl(const MainWindowControl& control) {
    const QString caption = qtr(control.caption);
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::Radio: {
            auto* radio = new QRadioButton(caption, client_);
            // Runs when the selection changes, by the user or from code.
            connect(radio, &QRadioButton::toggled, this,
                    [this, command = control.command](bool on) { if (on) run(command); });
            widget = radio;
            break;
        }
        // The status line ignores the caption; plain text keeps status strings from being read as
        // rich text, and the filter gives it clicks and font changes.
        case ControlKind::StatusLine: {
            auto* line = new QLabel(client_);
            line->setTextFormat(Qt::PlainText);
            line->setToolTip(qtr(kStatusLineHint));
            line->setCursor(Qt::PointingHandCursor);
            line->installEventFilter(this);
            widget = line;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(caption, client_);
            connect(button, &QPushButton::clicked, this, [this, command = control.command] { run(command); });
            widget = button;
            break;
        }
        // Unlike the radio's, this command runs on checking and unchecking alike, and also when
        // setOptionBox changes the box from code.
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(caption, client_);
            // However the box changed: mouse, keyboard or an assistive technology.
            connect(box, &QCheckBox::toggled, this, [this, command = control.command] { run(command); });
            widget = box;
            break;
        }
    }
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setGeometry(rectOf(control.at));
    // The core changes this later through setStartEnabled, setStopEnabled and the like.
    widget->setEnabled(control.enabledAtStart);
    return widget;
}

void MainWindow::buildMenu(QMenu& menu, const char* name, std::span<const MenuItem> items) {
    menu.setObjectName(QString::fromLatin1(name));
    for (const MenuItem& item : items) {
        // An item with a null caption stands for a separator.
        if (!item.caption) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(qtr(item.caption));
        // The name is copied with an explicit length, so commandName's view does not need a
        // terminator.
        action->setObjectName(QString::fromUtf8(commandName(item.command).data(),
                                                static_cast<int>(commandName(item.command).size())));
        connect(action, &QAction::triggered, this, [this, command = item.command] { run(command); });
    }
}

void MainWindow::connectWindowEvents() {
    // The timer is single shot, so no further tick comes until the core arms it again.
    connect(&taskTimer_, &QTimer::timeout, this, [this] { run(Command::Tick); });
    connect(&autoRunQuestionTimer_, &QTimer::timeout, this, [this] { run(Command::AutoRunQuestionDue); });
    connect(titleBar_, &TitleBar::closeClicked, this, &QWidget::close);
    connect(titleBar_, &TitleBar::minimizeClicked, this, &QWidget::showMinimized);
    connect(titleBar_, &TitleBar::controlBoxClicked, this, [this] {
        // The menu opens just below the title bar's left edge.
        titleBarMenu_.popup(titleBar_->mapToGlobal(QPoint(0, TitleBar::kHeight)));
    });
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    // A signal-to-signal connection: Alt+Space takes the same path as a click on the control box.
    connect(menuKey, &QShortcut::activated, titleBar_, &TitleBar::controlBoxClicked);
    connect(&trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click shows the window; other activation reasons are ignored.
                if (reason == QSystemTrayIcon::Trigger) run(Command::ShowWindow);
            });
    connect(&trayHost_, &TrayHostWatch::availabilityChanged, this, [this](bool available) {
        run(available ? Command::TrayHostAppeared : Command::TrayHostLost);
    });
}

QAbstractButton* MainWindow::button(Command command) const {
    // at() throws std::out_of_range for a command without a control, and the cast presumes that
    // the control is a button.
    return static_cast<QAbstractButton*>(controls_.at(command));
}

QLabel* MainWindow::statusLine(int task) const {
    // Any task other than 1 selects the second line.
    return static_cast<QLabel*>(
        controls_.at(task == 1 ? Command::StatusLine1Clicked : Command::StatusLine2Clicked));
}

// Single shot, armed by the core after every tick: a repeating timer keeps its own phase and
// drifts across a clock step.
void MainWindow::armTaskTimer(int milliseconds) {
    // Starting an active QTimer restarts it with the new interval.
    taskTimer_.start(milliseconds);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    run(Command::WindowShown);
}

// Every close request passes the close query: while shown it hides to the tray instead.
void MainWindow::closeEvent(QCloseEvent* event) {
    // Accepted first so that the return paths below leave the event accepted, except for the
    // ignore.
    event->accept();
    if (closed_) return endProgram();
    // With no sink, or when the sink refuses, the window stays open.
    if (!commands_ || !commands_->mayClose()) return event->ignore();
    // closing() runs while closed_ is still false, so hasClosed() reports false during it.
    commands_->closing();
    closed_ = true;
    endProgram();
}

// Whatever is open ends with the program: every box and dialog is closed and every event
// loop left, the main loop and the one of a box shown before the main loop began alike (the
// loops that start after this return at once).
void MainWindow::endProgram() {
    // Rejecting each visible QDialog ends its own exec loop; exit(0) then ends the main loop.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
    QCoreApplication::exit(0);
}

// Without a tray the window hides by minimising; the user may bring it back from the taskbar.
void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Any window state change that leaves the window visible and not minimised reports
    // WindowRestored.
    if (event->type() == QEvent::WindowStateChange && isShowing()) run(Command::WindowRestored);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The whole text kept in statusTexts_ is fitted again to the new font's metrics.
    if (event->type() == QEvent::FontChange) {
        for (int task : {1, 2})
            if (watched == statusLine(task)) showStatusLine(task);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // Only a press whose watched object is client_ itself counts as a background click.
        if (watched == client_) run(Command::BackgroundClicked);
        for (int task : {1, 2})
            if (watched == statusLine(task))
                run(task == 1 ? Command::StatusLine1Clicked : Command::StatusLine2Clicked);
    }
    // Events are never consumed here, so the watched widgets still get them.
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showMessageBox(const MessageLook& look, const std::string& text) {
    // Modal; returns only once the box is closed.
    messageBoxView_.showMessageBox(look, text);
}

void MainWindow::showError(const std::string& text) {
    messageBoxView_.showMessageBox(errorLook(), text);
}

void MainWindow::setWindowCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    // Both are set because the frameless window shows its caption in its own title bar.
    setWindowTitle(text);
    titleBar_->setCaption(text);
}

void MainWindow::setTrayToolTip(const std::string& text) {
    trayIcon_.setToolTip(QString::fromStdString(text));
}

void MainWindow::showRehearsalNotice(const std::string& text) {
    messageBoxView_.showWithoutWaiting({kelvaro::tr("演习"), MessageIcon::Information, colors::kGreen}, text);
}

void MainWindow::runLater(int milliseconds, std::function<void()> action) {
    // With this window as the context, the action is dropped if the window is destroyed before the
    // delay ends.
    QTimer::singleShot(milliseconds, this, std::move(action));
}

void MainWindow::quitEventLoop() {
    QCoreApplication::quit();
}

void MainWindow::applySystemFont() {
    // The new font reaches child widgets, and the status lines' FontChange then refits them
    // through eventFilter.
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

}  // namespace kelvaro::qt
