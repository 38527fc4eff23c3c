// The main window's side the core talks to: the panel and rows it draws (MainView) and the
// window, tray and boxes it shows, hides and asks (MainWindowShell).
#include "ui/qt/mainwindow/MainWindow.h"

#include <QApplication>
#include <QSignalBlocker>

#include "ui/qt/mainwindow/StatusPanel.h"

namespace kelvaro::qt {

namespace {

QString colorRule(Rgb color) {
    return QStringLiteral("color: rgb(%1, %2, %3);")
        .arg(color.red)
        .arg(color.green)
        .arg(color.blue);
}

}  // namespace

// MainView.
void MainWindow::setStatusLine(int task, const std::string& text) {
    row(task).show->setText(QString::fromStdString(text));
}

void MainWindow::setStatusColor(int task, Rgb color) {
    row(task).show->setStyleSheet(colorRule(color));
}

void MainWindow::setStartEnabled(int task, bool enabled) {
    row(task).start->setEnabled(enabled);
}

void MainWindow::setStopEnabled(int task, bool enabled) {
    row(task).stop->setEnabled(enabled);
}

void MainWindow::checkTaskRadio(int task) {
    QSignalBlocker block1(task1_.radio);
    QSignalBlocker block2(task2_.radio);
    row(task).radio->setChecked(true);
}

void MainWindow::setPanelCaption(const std::string& text) {
    panel_->setCaption(QString::fromStdString(text));
}

void MainWindow::showModeBox(int mode) {
    panel_->showModeBox(mode);
}

void MainWindow::setLabel(PanelLabel label, const std::string& text) {
    panel_->label(label)->setText(QString::fromStdString(text));
}

void MainWindow::setLabelColor(PanelLabel label, Rgb color) {
    panel_->label(label)->setStyleSheet(colorRule(color));
}

void MainWindow::setMarkerHint(const std::string& hint) {
    QString text = QString::fromStdString(hint);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (TodayMarker marker : {TodayMarker::TodayOn, TodayMarker::TodayOff})
        panel_->marker(marker)->setToolTip(text);
}

void MainWindow::placeMarker(TodayMarker marker, int left, int top) {
    QLabel* picture = panel_->marker(marker);
    picture->move(left, top);
    picture->show();
}

void MainWindow::hideMarker(TodayMarker marker) {
    panel_->marker(marker)->hide();
}

bool MainWindow::isShowing() const {
    return isVisible() && !isMinimized();
}

void MainWindow::clearFocus() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void MainWindow::showWarning(const std::string& text) {
    messageBoxView_.showWithoutWaiting(MessageLook{}, text);
}

// MainWindowShell.
void MainWindow::setTrayIconVisible(bool visible) {
    TrayIcon.setVisible(visible);
}

void MainWindow::setMinimizeToTray(bool on) {
    minimizeToTray_ = on;
}

void MainWindow::minimizeApplication() {
    if (minimizeToTray_) {
        hide();
        TrayIcon.show();
    } else {
        showMinimized();
    }
}

void MainWindow::hideTaskbarButton() {
    hide();
}

void MainWindow::showMainForm() {
    showNormal();
    raise();
    activateWindow();
}

bool MainWindow::isApplicationMinimized() const {
    return !isVisible() || isMinimized();
}

void MainWindow::bringToFront() {
    raise();
    activateWindow();
}

void MainWindow::closeMainWindow() {
    close();
}

bool MainWindow::isTask1RadioChecked() const {
    return task1_.radio->isChecked();
}

void MainWindow::setOptionBox(OptionBox box, bool checked) {
    QCheckBox* target = box == OptionBox::SoundCheckBox ? SoundCheckBox : TipsCheckBox;
    if (target->isChecked() == checked) return;
    target->setChecked(checked);
    if (box == OptionBox::SoundCheckBox)
        soundBoxToggled();
    else
        tipsBoxToggled();
}

void MainWindow::storePlacement() {
    program_.storePlacement();
}

bool MainWindow::isSystemTrayAvailable() const {
    return trayHost_.isAvailable();
}

// A box of its own, not one of the window's: a dialog of a minimised window would bring
// the window back as it appears.
void MainWindow::showInformation(const std::string& text) {
    MessageBoxWindow(nullptr).showWithoutWaiting({"Kelvaro Ver2.0", MessageIcon::Information, colors::kGreen},
                                    text);
}

}  // namespace kelvaro::qt
