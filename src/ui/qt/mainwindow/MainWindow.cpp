#include "ui/qt/mainwindow/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDateTime>
#include <QFontDatabase>
#include <QShortcut>
#include <exception>

#include "core/app/TickTiming.h"
#include "ui/qt/mainwindow/Pictures.h"
#include "ui/qt/mainwindow/StatusPanel.h"
#include "ui/qt/mainwindow/TitleBar.h"

namespace kelvaro::qt {

namespace {

const QString kCaption = QStringLiteral("Kelvaro Ver 2.0");
const QString kRehearsalMark = QStringLiteral("（演习）");
const QString kSwitchHint = QStringLiteral("单击后切换任务显示");

}  // namespace

MainWindow::MainWindow(MainWindowHandlers& program)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      program_(program),
      messageBoxView_(this),
      messageCapture_(messageBoxView_),
      messageBox_(messageCapture_),
      titleBarMenu_(this),
      trayMenu_(this) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(kCaption);
    setWindowIcon(programIcon());
    setAccessibleName(kCaption);
    setFixedSize(kClientWidth, kClientHeight + TitleBar::kHeight);
    move(0, 0);

    background_ = new QWidget(this);
    background_->setObjectName(QStringLiteral("Background"));
    background_->setAttribute(Qt::WA_StyledBackground);
    background_->setGeometry(rect());
    titleBar_ = new TitleBar(this);
    titleBar_->setGeometry(0, 0, kClientWidth, TitleBar::kHeight);
    titleBar_->setCaption(kCaption);
    client_ = new QWidget(background_);
    client_->setGeometry(0, TitleBar::kHeight, kClientWidth, kClientHeight);
    client_->installEventFilter(this);

    task1_ = buildTaskRow(1, 10);
    task2_ = buildTaskRow(2, 44);
    panel_ = new StatusPanel(client_);
    panel_->setGeometry(8, 82, 595, 210);
    panel_->setCaption(QStringLiteral("任务状态显示，当前显示  [任务一]"));
    SoundCheckBox =
        addCheckBox("SoundCheckBox", QStringLiteral("不使用声音提示功能"), {10, 304, 142, 24});
    TipsCheckBox =
        addCheckBox("TipsCheckBox", QStringLiteral("不显示关机前的提示"), {154, 304, 142, 24});
    AutoStartCheckBox = addCheckBox(
        "AutoStartCheckBox", QStringLiteral("系统启动时自动运行本程序"), {298, 304, 186, 24});
    SetupButton = addButton("SetupButton", QStringLiteral("进入高级设置..."), {488, 302, 114, 28});

    TaskTimer.setObjectName(QStringLiteral("TaskTimer"));
    TaskTimer.setSingleShot(true);
    TaskTimer.setTimerType(Qt::PreciseTimer);
    SleepTimer.setObjectName(QStringLiteral("SleepTimer"));
    SleepTimer.setInterval(1000);
    TrayIcon.setIcon(windowIcon());
    TrayIcon.setToolTip(kCaption);
    buildMenus();
    connectHandlers();
    connect(&trayHost_, &TrayHostWatch::availabilityChanged, this, [this](bool available) {
        guarded([&] { program_.mainWindowLogic().TrayAvailabilityChanged(available); });
    });
    trayHost_.start();
}

MainWindow::~MainWindow() = default;

MainWindow::TaskRow MainWindow::buildTaskRow(int task, int top) {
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
    r.set = addButton(qPrintable(QStringLiteral("Task%1SetButton").arg(n)),
                      QStringLiteral("设置任务..."), {387, top, 84, 28});
    r.start = addButton(qPrintable(QStringLiteral("Task%1StartButton").arg(n)),
                        QStringLiteral("启动"), {475, top, 62, 28});
    r.stop = addButton(qPrintable(QStringLiteral("Task%1StopButton").arg(n)),
                       QStringLiteral("停止"), {541, top, 62, 28});
    r.stop->setEnabled(false);
    return r;
}

QCheckBox* MainWindow::addCheckBox(const char* name, const QString& caption, QRect geometry) {
    auto* box = new QCheckBox(caption, client_);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QPushButton* MainWindow::addButton(const char* name, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, client_);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

QAction* MainWindow::addMenuItem(QMenu& menu, const char* name, const QString& caption,
                             void (MainWindow::*handler)()) {
    QAction* item = caption.isEmpty() ? menu.addSeparator() : menu.addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (handler)
        connect(item, &QAction::triggered, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
    return item;
}

void MainWindow::buildMenus() {
    titleBarMenu_.setObjectName(QStringLiteral("titleBarMenu_"));
    addMenuItem(titleBarMenu_, "N3", QStringLiteral("最小化到托盘图标"), &MainWindow::hideToTray);
    addMenuItem(titleBarMenu_, "N1", QStringLiteral("退出终止本程序"), &MainWindow::quit);
    addMenuItem(titleBarMenu_, "N8", QStringLiteral("关于..."), &MainWindow::showAbout);
    addMenuItem(titleBarMenu_, "N4", {}, nullptr);
    addMenuItem(titleBarMenu_, "N5", QStringLiteral("关机"), &MainWindow::powerOffNow);
    addMenuItem(titleBarMenu_, "N6", QStringLiteral("重启"), &MainWindow::restartNow);
    addMenuItem(titleBarMenu_, "N7", QStringLiteral("注销"), &MainWindow::logOffNow);

    trayMenu_.setObjectName(QStringLiteral("trayMenu_"));
    addMenuItem(trayMenu_, "N9", QStringLiteral("显示程序"), &MainWindow::showWindow);
    addMenuItem(trayMenu_, "N10", {}, nullptr);
    addMenuItem(trayMenu_, "N11", QStringLiteral("关机"), &MainWindow::powerOffNow);
    addMenuItem(trayMenu_, "N12", QStringLiteral("重启"), &MainWindow::restartNow);
    addMenuItem(trayMenu_, "N13", QStringLiteral("注销"), &MainWindow::logOffNow);
    addMenuItem(trayMenu_, "N14", {}, nullptr);
    addMenuItem(trayMenu_, "N2", QStringLiteral("退出终止本程序"), &MainWindow::quit);
    TrayIcon.setContextMenu(&trayMenu_);
}

void MainWindow::connectHandlers() {
    auto on = [this](auto* sender, auto signal, void (MainWindow::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    on(task1_.start, &QPushButton::clicked, &MainWindow::Task1StartButtonClick);
    on(task2_.start, &QPushButton::clicked, &MainWindow::Task2StartButtonClick);
    on(task1_.stop, &QPushButton::clicked, &MainWindow::Task1StopButtonClick);
    on(task2_.stop, &QPushButton::clicked, &MainWindow::Task2StopButtonClick);
    on(task1_.set, &QPushButton::clicked, &MainWindow::Task1SetButtonClick);
    on(task2_.set, &QPushButton::clicked, &MainWindow::Task2SetButtonClick);
    on(SoundCheckBox, &QCheckBox::clicked, &MainWindow::soundBoxToggled);
    on(TipsCheckBox, &QCheckBox::clicked, &MainWindow::tipsBoxToggled);
    on(AutoStartCheckBox, &QCheckBox::clicked, &MainWindow::autoStartBoxToggled);
    on(SetupButton, &QPushButton::clicked, &MainWindow::openAdvancedSettings);
    on(&TaskTimer, &QTimer::timeout, &MainWindow::tick);
    on(&SleepTimer, &QTimer::timeout, &MainWindow::autoRunQuestionDue);
    on(titleBar_, &TitleBar::closeClicked, &MainWindow::closeMainWindow);
    // The switch's handlers run when the selection changes, by the user or from code.
    connect(task1_.radio, &QRadioButton::toggled, this, [this](bool on) {
        if (on) guarded([this] { Task1RadioClick(); });
    });
    connect(task2_.radio, &QRadioButton::toggled, this, [this](bool on) {
        if (on) guarded([this] { Task2RadioClick(); });
    });
    connect(titleBar_, &TitleBar::minimizeClicked, this, &QWidget::showMinimized);
    connect(titleBar_, &TitleBar::controlBoxClicked, this, [this] {
        titleBarMenu_.popup(titleBar_->mapToGlobal(QPoint(0, TitleBar::kHeight)));
    });
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, titleBar_, &TitleBar::controlBoxClicked);
    connect(&TrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) guarded([this] { showWindow(); });
            });
}

template <typename Handler>
void MainWindow::guarded(Handler handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        showError(error.what());
    }
}

void MainWindow::showError(const std::string& text) {
    MessageBoxWindow(this).showMessageBox({"Kelvaro Ver2.0", MessageIcon::Stop, colors::kRed}, text);
}

void MainWindow::markRehearsal() {
    setWindowTitle(kCaption + kRehearsalMark);
    titleBar_->setCaption(kCaption + kRehearsalMark);
    TrayIcon.setToolTip(kCaption + QStringLiteral("（演习：关机等操作只提示，不执行）"));
}

void MainWindow::showRehearsalNotice(const std::string& text) {
    messageBoxView_.showWithoutWaiting({"演习", MessageIcon::Information, colors::kGreen}, text);
}

void MainWindow::ApplyCosmetics() {
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void MainWindow::SetFixedBorder() {
    setFixedSize(size());
}

// Handlers: one line each, into the piece that carries them out.
void MainWindow::backgroundClicked() {
    program_.mainWindowLogic().backgroundClicked();
}
void MainWindow::hideToTray() {
    program_.mainWindowLogic().hideToTray();
}
void MainWindow::quit() {
    program_.mainWindowLogic().quit();
}
void MainWindow::powerOffNow() {
    program_.powerOffNow();
}
void MainWindow::restartNow() {
    program_.restartNow();
}
void MainWindow::logOffNow() {
    program_.logOffNow();
}
void MainWindow::showAbout() {
    program_.showAbout();
}
void MainWindow::showWindow() {
    program_.mainWindowLogic().showWindow();
}
void MainWindow::Task1StartButtonClick() {
    program_.engine().Task1StartButtonClick();
}
void MainWindow::Task2StartButtonClick() {
    program_.engine().Task2StartButtonClick();
}
void MainWindow::Task1StopButtonClick() {
    program_.engine().Task1StopButtonClick();
}
void MainWindow::Task2StopButtonClick() {
    program_.engine().Task2StopButtonClick();
}
void MainWindow::Task1SetButtonClick() {
    program_.TaskSetButtonClick(1);
}
void MainWindow::Task2SetButtonClick() {
    program_.TaskSetButtonClick(2);
}
void MainWindow::Task1RadioClick() {
    program_.engine().Task1RadioClick();
}
void MainWindow::Task2RadioClick() {
    program_.engine().Task2RadioClick();
}
void MainWindow::Task1LabelShowClick() {
    program_.engine().Task1LabelShowClick();
}
void MainWindow::Task2LabelShowClick() {
    program_.engine().Task2LabelShowClick();
}
void MainWindow::soundBoxToggled() {
    program_.mainWindowLogic().soundBoxToggled(SoundCheckBox->isChecked());
}
void MainWindow::tipsBoxToggled() {
    program_.mainWindowLogic().tipsBoxToggled(TipsCheckBox->isChecked());
}
void MainWindow::autoStartBoxToggled() {
    program_.autoStartBoxToggled();
}
void MainWindow::openAdvancedSettings() {
    program_.openAdvancedSettings();
}
void MainWindow::autoRunQuestionDue() {
    program_.autoRunQuestionDue();
}

// Re-armed at every tick for the middle of the next wall-clock second: a repeating timer
// keeps its own phase and drifts across a clock step.
void MainWindow::armTaskTimer() {
    TaskTimer.start(DelayToNextTick(QDateTime::currentMSecsSinceEpoch() % 1000));
}

void MainWindow::tick() {
    armTaskTimer();  // before the tick: a message box shown by the tick must not stop it
    program_.engine().tick();
    refreshTrayToolTip();
}

// Set only when its text changes: under a StatusNotifier tray every change is a D-Bus signal.
void MainWindow::refreshTrayToolTip() {
    const TaskEngine& engine = program_.engine();
    const int task = engine.displayedTask();
    const auto text = trayToolTip_.update(task, engine.shownTimeLeft(),
                                          [&] { return engine.shownActionWord(); });
    if (text) TrayIcon.setToolTip(QString::fromStdString(*text));
}

void MainWindow::setTaskTimerEnabled(bool enabled) {
    if (enabled)
        armTaskTimer();
    else
        TaskTimer.stop();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    guarded([this] { backgroundClicked(); });
    guarded([this] { program_.engine().refreshPanel(); });  // ticks while hidden drew nothing
}

// Every close request passes the close query: while shown it hides to the tray instead.
void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closed_) return endProgram();
    bool canClose = false;
    guarded([&] { canClose = program_.mainWindowLogic().mayClose(); });
    if (!canClose) return event->ignore();
    guarded([&] { program_.mainWindowLogic().closing(); });
    closed_ = true;
    endProgram();
}

// Whatever is open ends with the program: every box and dialog is closed and every event
// loop left, the main loop and the one of a box shown before the main loop began alike (the
// loops that start after this return at once).
void MainWindow::endProgram() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            dialog->reject();
    }
    QCoreApplication::exit(0);
}

// Without a tray the window hides by minimising; the user may bring it back from the taskbar.
// A restore from the taskbar counts as showing the window; the hidden ticks left the panel
// behind, so it is filled at once.
void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isShowing()) return;
    guarded([this] { program_.mainWindowLogic().WindowRestored(); });
    guarded([this] { program_.engine().refreshPanel(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == client_) guarded([this] { backgroundClicked(); });
        if (watched == task1_.show) guarded([this] { Task1LabelShowClick(); });
        if (watched == task2_.show) guarded([this] { Task2LabelShowClick(); });
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kelvaro::qt
