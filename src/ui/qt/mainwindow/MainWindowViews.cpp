// The main window's side the core talks to: the panel and rows it draws (MainView) and the
// window, tray and boxes it shows, hides and asks (MainWindowShell).
#include "ui/qt/mainwindow/MainWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QSignalBlocker>

#include "core/app/StatusLineFit.h"
#include "ui/qt/mainwindow/StatusPanel.h"

namespace kelvaro::qt {

namespace {

Command optionBoxCommand(OptionBox box) {
    return box == OptionBox::SoundCheckBox ? Command::SoundBoxToggled : Command::TipsBoxToggled;
}

QString colorRule(Rgb color) {
    return QStringLiteral("color: rgb(%1, %2, %3);")
        .arg(color.red)
        .arg(color.green)
        .arg(color.blue);
}

}  // namespace

// MainView.
void MainWindow::setStatusLine(int task, const std::string& text) {
    statusTexts_[task == 1 ? 0 : 1] = text;
    showStatusLine(task);
}

void MainWindow::showStatusLine(int task) {
    const std::string& text = statusTexts_[task == 1 ? 0 : 1];
    QLabel* line = statusLine(task);
    const QFontMetrics metrics = line->fontMetrics();
    const auto measure = [&](std::string_view part) {
        return metrics.horizontalAdvance(
            QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
    };
    const FittedStatusLine fitted = fitStatusLine(text, line->contentsRect().width(), measure);
    line->setText(QString::fromStdString(fitted.shown));
    line->setToolTip(QString::fromStdString(fitted.tip));
    // A screen reader reads the whole line, not the cut one.
    line->setAccessibleName(fitted.cut ? QString::fromStdString(text) : QString());
}

void MainWindow::setStatusColor(int task, Rgb color) {
    statusLine(task)->setStyleSheet(colorRule(color));
}

void MainWindow::setStartEnabled(int task, bool enabled) {
    control(startCommand(taskFromNumber(task)))->setEnabled(enabled);
}

void MainWindow::setStopEnabled(int task, bool enabled) {
    control(stopCommand(taskFromNumber(task)))->setEnabled(enabled);
}

void MainWindow::checkTaskRadio(int task) {
    QSignalBlocker block1(control(Command::ShowTask1));
    QSignalBlocker block2(control(Command::ShowTask2));
    button(task == 1 ? Command::ShowTask1 : Command::ShowTask2)->setChecked(true);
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
    trayIcon_.setVisible(visible);
}

void MainWindow::minimizeApplication() {
    if (minimizeToTray_) {
        hide();
        trayIcon_.show();
    } else {
        showMinimized();
    }
}

// GNOME Shell keeps a minimised window mapped, so the map request that would restore it
// never reaches it, and Qt defers the activation of a window that is not exposed: a
// minimised window is withdrawn first, so that showing it maps it anew.
void MainWindow::showMainForm() {
    if (isMinimized()) hide();
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::bringToFront() {
    raise();
    activateWindow();
}

bool MainWindow::isTask1RadioChecked() const {
    return button(Command::ShowTask1)->isChecked();
}

// The box's command runs on the change, as a click's would.
void MainWindow::setOptionBox(OptionBox box, bool checked) {
    button(optionBoxCommand(box))->setChecked(checked);
}

bool MainWindow::isOptionBoxChecked(OptionBox box) const {
    return button(optionBoxCommand(box))->isChecked();
}

void MainWindow::storePlacement() {
    if (storePlacement_) storePlacement_();
}

// A box of its own, not one of the window's: a dialog of a minimised window would bring
// the window back as it appears.
void MainWindow::showInformation(const std::string& text) {
    MessageBoxWindow(nullptr).showWithoutWaiting({"Kelvaro Ver2.0", MessageIcon::Information, colors::kGreen},
                                    text);
}

}  // namespace kelvaro::qt
