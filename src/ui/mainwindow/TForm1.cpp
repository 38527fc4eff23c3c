/*
 * The frameless main window: a custom title bar, two task rows, a status panel, check boxes, menus
 * and a tray icon. Each handler forwards to program_, either directly, to its mainForm(), or to
 * its engine(). Every call runs inside guarded, so a std::exception becomes an error box. A
 * single-shot precise timer, re-armed at each tick, drives the engine, and the tray tooltip is
 * refreshed after each tick. Closing asks FormCloseQuery first, runs FormClose, and then
 * endProgram rejects open dialogs and leaves the event loop.
 */
#include "ui/mainwindow/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDateTime>
#include <QFontDatabase>
#include <QShortcut>
#include <exception>

#include "core/app/TickTiming.h"
#include "ui/mainwindow/Pictures.h"
#include "ui/mainwindow/StatusPanel.h"
#include "ui/mainwindow/TitleBar.h"

namespace kelvaro {

namespace {

// Used as window title, title-bar caption, accessible name and tray tooltip; markRehearsal appends
// the rehearsal mark to it.
const QString kCaption = QStringLiteral("Kelvaro Ver 2.0");
const QString kRehearsalMark = QStringLiteral("（演习）");
const QString kSwitchHint = QStringLiteral("单击后切换任务显示");

}  // namespace

// MsgDlg0 is built on msgDlg0Capture_, which wraps msgDlg0View_, a message view owned by this
// window.
TForm1::TForm1(MainWindowHandlers& program)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      program_(program),
      msgDlg0View_(this),
      msgDlg0Capture_(msgDlg0View_),
      MsgDlg0(msgDlg0Capture_),
      TitleBarPopMenu(this),
      TrayIcoPopMenu(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kCaption);
    setWindowIcon(programIcon());
    setAccessibleName(kCaption);
    // The height includes the title bar above the client area.
    setFixedSize(kClientWidth, kClientHeight + TitleBar::kHeight);
    move(0, 0);

    suiForm1_ = new QWidget(this);
    suiForm1_->setObjectName(QStringLiteral("suiForm1"));
    // Without this attribute, a plain QWidget does not paint its stylesheet background.
    suiForm1_->setAttribute(Qt::WA_StyledBackground);
    suiForm1_->setGeometry(rect());
    // A direct child created after suiForm1_, so it is drawn on top of it.
    titleBar_ = new TitleBar(this);
    titleBar_->setGeometry(0, 0, kClientWidth, TitleBar::kHeight);
    titleBar_->setCaption(kCaption);
    client_ = new QWidget(suiForm1_);
    client_->setGeometry(0, TitleBar::kHeight, kClientWidth, kClientHeight);
    // Presses on the client area go to suiForm1Click through eventFilter.
    client_->installEventFilter(this);

    // Row tops are 10 and 44, so the two rows sit 34 px apart.
    task1_ = buildTaskRow(1, 10);
    task2_ = buildTaskRow(2, 44);
    panel_ = new StatusPanel(client_);
    panel_->setGeometry(8, 82, 595, 210);
    panel_->setCaption(QStringLiteral("任务状态显示，当前显示  [任务一]"));
    SoundCheckBox =
        addCheckBox("SoundCheckBox", QStringLiteral("不使用声音提示功能"), {10, 304, 142, 24});
    TipsCheckBox =
        addCheckBox("TipsCheckBox", QStringLiteral("不显示关机前的提示"), {154, 304, 142, 24});
    AutoStartCheckBox3 = addCheckBox(
        "AutoStartCheckBox3", QStringLiteral("系统启动时自动运行本程序"), {298, 304, 186, 24});
    SetupButton = addButton("SetupButton", QStringLiteral("进入高级设置..."), {488, 302, 114, 28});

    TaskTimer.setObjectName(QStringLiteral("TaskTimer"));
    // Single-shot, because armTaskTimer sets a new delay at each tick.
    TaskTimer.setSingleShot(true);
    TaskTimer.setTimerType(Qt::PreciseTimer);
    SleepTimer.setObjectName(QStringLiteral("SleepTimer"));
    // A 1-second interval, but the timer is not started here.
    SleepTimer.setInterval(1000);
    TrayIcon.setIcon(windowIcon());
    TrayIcon.setToolTip(kCaption);
    buildMenus();
    connectHandlers();
    connect(&trayHost_, &TrayHostWatch::availabilityChanged, this, [this](bool available) {
        guarded([&] { program_.mainForm().TrayAvailabilityChanged(available); });
    });
    // Started only after the connection above, so no availability change is missed.
    trayHost_.start();
}

TForm1::~TForm1() = default;

// Positions are offsets from top. For task 2 with top 44, the radio is at y 46, the label text at
// y 48, and the buttons at y 44. The radio is checked before connectHandlers runs, so no switch
// handler fires for it. Stop starts disabled.
TForm1::TaskRow TForm1::buildTaskRow(int task, int top) {
    const QString n = QString::number(task);
    TaskRow r{};
    r.radio = new QRadioButton(task == 1 ? QStringLiteral("任务一：") : QStringLiteral("任务二："),
                               client_);
    r.radio->setObjectName(QStringLiteral("Task%1Radio").arg(n));
    r.radio->setGeometry(10, top + 2, 72, 24);
    r.radio->setChecked(task == 1);
    r.bgColor = new QLabel(client_);
    r.bgColor->setObjectName(QStringLiteral("Task%1LabelBgColor").arg(n));
    r.bgColor->setGeometry(84, top, 297, 28);
    r.show = new QLabel(client_);
    r.show->setObjectName(QStringLiteral("Task%1LabelShow").arg(n));
    r.show->setTextFormat(Qt::PlainText);
    r.show->setGeometry(90, top + 4, 285, 20);
    r.show->setToolTip(kSwitchHint);
    r.show->setCursor(Qt::PointingHandCursor);
    r.show->installEventFilter(this);
    // qPrintable's buffer lasts only for this statement; addButton copies it into the object name
    // at once.
    r.set = addButton(qPrintable(QStringLiteral("Task%1SetButton").arg(n)),
                      QStringLiteral("设置任务..."), {387, top, 84, 28});
    r.start = addButton(qPrintable(QStringLiteral("Task%1StartButton").arg(n)),
                        QStringLiteral("启动"), {475, top, 62, 28});
    r.stop = addButton(qPrintable(QStringLiteral("Task%1StopButton").arg(n)),
                       QStringLiteral("停止"), {541, top, 62, 28});
    r.stop->setEnabled(false);
    return r;
}

QCheckBox* TForm1::addCheckBox(const char* name, const QString& caption, QRect geometry) {
    auto* box = new QCheckBox(caption, client_);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QPushButton* TForm1::addButton(const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, client_);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

// An empty caption adds a separator, and a null handler leaves the item unconnected.
QAction* TForm1::addMenuItem(QMenu& menu, const char* name, const QString& caption,
                             void (TForm1::*handler)()) {
    QAction* item = caption.isEmpty() ? menu.addSeparator() : menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (handler)
        connect(item, &QAction::triggered, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
    return item;
}

// The tray's 关机, 重启 and 注销 items use the same handlers as the title-bar items N5 to N7.
void TForm1::buildMenus() {
    TitleBarPopMenu.setObjectName(QStringLiteral("TitleBarPopMenu"));
    addMenuItem(TitleBarPopMenu, "N3", QStringLiteral("最小化到托盘图标"), &TForm1::N3Click);
    addMenuItem(TitleBarPopMenu, "N1", QStringLiteral("退出终止本程序"), &TForm1::N1Click);
    addMenuItem(TitleBarPopMenu, "N8", QStringLiteral("关于..."), &TForm1::N8Click);
    addMenuItem(TitleBarPopMenu, "N4", {}, nullptr);
    addMenuItem(TitleBarPopMenu, "N5", QStringLiteral("关机"), &TForm1::N5Click);
    addMenuItem(TitleBarPopMenu, "N6", QStringLiteral("重启"), &TForm1::N6Click);
    addMenuItem(TitleBarPopMenu, "N7", QStringLiteral("注销"), &TForm1::N7Click);

    TrayIcoPopMenu.setObjectName(QStringLiteral("TrayIcoPopMenu"));
    addMenuItem(TrayIcoPopMenu, "N9", QStringLiteral("显示程序"), &TForm1::TrayIconClick);
    addMenuItem(TrayIcoPopMenu, "N10", {}, nullptr);
    addMenuItem(TrayIcoPopMenu, "N11", QStringLiteral("关机"), &TForm1::N5Click);
    addMenuItem(TrayIcoPopMenu, "N12", QStringLiteral("重启"), &TForm1::N6Click);
    addMenuItem(TrayIcoPopMenu, "N13", QStringLiteral("注销"), &TForm1::N7Click);
    addMenuItem(TrayIcoPopMenu, "N14", {}, nullptr);
    addMenuItem(TrayIcoPopMenu, "N2", QStringLiteral("退出终止本程序"), &TForm1::N1Click);
    TrayIcon.setContextMenu(&TrayIcoPopMenu);
}

void TForm1::connectHandlers() {
    // Every handler connected through this helper runs inside guarded.
    auto on = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    on(task1_.start, &QPushButton::clicked, &TForm1::Task1StartButtonClick);
    on(task2_.start, &QPushButton::clicked, &TForm1::Task2StartButtonClick);
    on(task1_.stop, &QPushButton::clicked, &TForm1::Task1StopButtonClick);
    on(task2_.stop, &QPushButton::clicked, &TForm1::Task2StopButtonClick);
    on(task1_.set, &QPushButton::clicked, &TForm1::Task1SetButtonClick);
    on(task2_.set, &QPushButton::clicked, &TForm1::Task2SetButtonClick);
    on(SoundCheckBox, &QCheckBox::clicked, &TForm1::SoundCheckBoxClick);
    on(TipsCheckBox, &QCheckBox::clicked, &TForm1::TipsCheckBoxClick);
    on(AutoStartCheckBox3, &QCheckBox::clicked, &TForm1::AutoStartCheckBox3Click);
    on(SetupButton, &QPushButton::clicked, &TForm1::SetupButtonClick);
    on(&TaskTimer, &QTimer::timeout, &TForm1::TaskTimerTimer);
    on(&SleepTimer, &QTimer::timeout, &TForm1::SleepTimerTimer);
    on(titleBar_, &TitleBar::closeClicked, &TForm1::closeMainWindow);
    // The switch's handlers run when the selection changes, by the user or from code.
    connect(task1_.radio, &QRadioButton::toggled, this, [this](bool on) {
        // Unchecking is ignored, so each switch runs one handler, for the radio that became
        // checked.
        if (on) guarded([this] { Task1RadioClick(); });
    });
    connect(task2_.radio, &QRadioButton::toggled, this, [this](bool on) {
        if (on) guarded([this] { Task2RadioClick(); });
    });
    connect(titleBar_, &TitleBar::minimizeClicked, this, &QWidget::showMinimized);
    connect(titleBar_, &TitleBar::controlBoxClicked, this, [this] {
        TitleBarPopMenu.popup(titleBar_->mapToGlobal(QPoint(0, TitleBar::kHeight)));
    });
    // Alt+Space emits the title bar's own signal, so the keyboard opens the menu by the same path
    // as a mouse click.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, titleBar_, &TitleBar::controlBoxClicked);
    connect(&TrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click shows the window; the context menu is handled through
                // setContextMenu.
                if (reason == QSystemTrayIcon::Trigger) guarded([this] { TrayIconClick(); });
            });
}

// Only std::exception is caught; any other exception leaves the slot.
template <typename Handler>
void TForm1::guarded(Handler handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showError(error.what());
    }
}

void TForm1::showError(const std::string& text) {
    // Builds a new modal view for each error, with a red stop-icon box.
    MessageBoxView(this).showMessageBox({"Kelvaro Ver2.0", MessageIcon::Stop, colors::kRed}, text);
}

void TForm1::markRehearsal() {
    // The mark is added to both the window title and the custom title bar, since the frameless
    // window draws its own caption.
    setWindowTitle(kCaption + kRehearsalMark);
    titleBar_->setCaption(kCaption + kRehearsalMark);
    TrayIcon.setToolTip(kCaption + QStringLiteral("（演习：关机等操作只提示，不执行）"));
}

void TForm1::showRehearsalNotice(const std::string& text) {
    // Shown without waiting, so the timers and ticks go on while the notice is open.
    msgDlg0View_.showWithoutWaiting({"演习", MessageIcon::Information, colors::kGreen}, text);
}

void TForm1::ApplyCosmetics() {
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void TForm1::SetFixedBorder() {
    // Fixes the window at whatever size it has when this is called.
    setFixedSize(size());
}

// Handlers: one line each, into the piece that carries them out.
void TForm1::suiForm1Click() {
    program_.mainForm().suiForm1Click();
}
void TForm1::N3Click() {
    program_.mainForm().N3Click();
}
void TForm1::N1Click() {
    program_.mainForm().N1Click();
}
void TForm1::N5Click() {
    program_.N5Click();
}
void TForm1::N6Click() {
    program_.N6Click();
}
void TForm1::N7Click() {
    program_.N7Click();
}
void TForm1::N8Click() {
    program_.N8Click();
}
void TForm1::TrayIconClick() {
    program_.mainForm().TrayIconClick();
}
void TForm1::Task1StartButtonClick() {
    program_.engine().Task1StartButtonClick();
}
void TForm1::Task2StartButtonClick() {
    program_.engine().Task2StartButtonClick();
}
void TForm1::Task1StopButtonClick() {
    program_.engine().Task1StopButtonClick();
}
void TForm1::Task2StopButtonClick() {
    program_.engine().Task2StopButtonClick();
}
void TForm1::Task1SetButtonClick() {
    program_.TaskSetButtonClick(1);
}
void TForm1::Task2SetButtonClick() {
    program_.TaskSetButtonClick(2);
}
void TForm1::Task1RadioClick() {
    program_.engine().Task1RadioClick();
}
void TForm1::Task2RadioClick() {
    program_.engine().Task2RadioClick();
}
void TForm1::Task1LabelShowClick() {
    program_.engine().Task1LabelShowClick();
}
void TForm1::Task2LabelShowClick() {
    program_.engine().Task2LabelShowClick();
}
void TForm1::SoundCheckBoxClick() {
    program_.mainForm().SoundCheckBoxClick(SoundCheckBox->isChecked());
}
void TForm1::TipsCheckBoxClick() {
    program_.mainForm().TipsCheckBoxClick(TipsCheckBox->isChecked());
}
void TForm1::AutoStartCheckBox3Click() {
    program_.AutoStartCheckBox3Click();
}
void TForm1::SetupButtonClick() {
    program_.SetupButtonClick();
}
void TForm1::SleepTimerTimer() {
    program_.SleepTimerTimer();
}

// Re-armed at every tick for the middle of the next wall-clock second: a repeating timer
// keeps its own phase and drifts across a clock step.
void TForm1::armTaskTimer() {
    // The millisecond within the current second, from 0 to 999, is what DelayToNextTick receives;
    // at 12:00:00.250 it gets 250.
    TaskTimer.start(DelayToNextTick(QDateTime::currentMSecsSinceEpoch() % 1000));
}

void TForm1::TaskTimerTimer() {
    armTaskTimer();  // before the tick: a message box shown by the tick must not stop it
    program_.engine().TaskTimerTimer();
    // Refreshed after the engine's tick, so the tooltip reflects the new state.
    refreshTrayToolTip();
}

// Set only when its text changes: under a StatusNotifier tray every change is a D-Bus signal.
void TForm1::refreshTrayToolTip() {
    const TaskEngine& engine = program_.engine();
    const int task = engine.displayedTask();
    // The action word is passed as a callable, so update decides whether to compute it. A text
    // comes back only when the tooltip is to change.
    const auto text = trayToolTip_.update(task, engine.shownTimeLeft(),
                                          [&] { return engine.shownActionWord(); });
    if (text) TrayIcon.setToolTip(QString::fromStdString(*text));
}

// Enabling arms the timer from the current time instead of restarting an old delay.
void TForm1::setTaskTimerEnabled(bool enabled) {
    if (enabled)
        armTaskTimer();
    else
        TaskTimer.stop();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each call has its own guard, so a failure in the first does not stop the panel refresh.
    guarded([this] { suiForm1Click(); });
    guarded([this] { program_.engine().refreshPanel(); });  // ticks while hidden drew nothing
}

// Every close request passes the close query: while shown it hides to the tray instead.
void TForm1::closeEvent(QCloseEvent* event) {
    // Accepted by default and ignored only when the query refuses. Once closed_ is set, a later
    // close ends the program without asking again. If the query throws, canClose stays false and
    // the window stays open.
    event->accept();
    if (closed_) return endProgram();
    bool canClose = false;
    guarded([&] { canClose = program_.mainForm().FormCloseQuery(); });
    if (!canClose) return event->ignore();
    guarded([&] { program_.mainForm().FormClose(); });
    // Set after FormClose, so FormClose runs at most once.
    closed_ = true;
    endProgram();
}

// Whatever is open ends with the program: every box and dialog is closed and every event
// loop left, the main loop and the one of a box shown before the main loop began alike (the
// loops that start after this return at once).
void TForm1::endProgram() {
    // Visible dialogs are rejected so that their modal loops return before the exit request.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
    QCoreApplication::exit(0);
}

// Without a tray the window hides by minimising; the user may bring it back from the taskbar.
// A restore from the taskbar counts as showing the window; the hidden ticks left the panel
// behind, so it is filled at once.
void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only window-state changes while isShowing() holds are treated as a restore.
    if (event->type() != QEvent::WindowStateChange || !isShowing()) return;
    guarded([this] { program_.mainForm().WindowRestored(); });
    guarded([this] { program_.engine().refreshPanel(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Only presses are handled; each watched object runs its own handler, and the event then
    // passes on.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == client_) guarded([this] { suiForm1Click(); });
        if (watched == task1_.show) guarded([this] { Task1LabelShowClick(); });
        if (watched == task2_.show) guarded([this] { Task2LabelShowClick(); });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kelvaro
