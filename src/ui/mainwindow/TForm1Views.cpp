// The main window's side the core talks to: the panel and rows it draws (MainView) and the
// window, tray and boxes it shows, hides and asks (MainWindowShell).
#include "ui/mainwindow/TForm1.h"

#include <QApplication>
#include <QSignalBlocker>

#include "ui/mainwindow/StatusPanel.h"

namespace kelvaro {

namespace {

QString colorRule(Rgb color) {
    return QStringLiteral("color: rgb(%1, %2, %3);")
        .arg(color.red)
        .arg(color.green)
        .arg(color.blue);
}

}  // namespace

// MainView.
void TForm1::setStatusLine(int task, const std::string& text) {
    row(task).show->setText(QString::fromStdString(text));
}

void TForm1::setStatusColor(int task, Rgb color) {
    row(task).show->setStyleSheet(colorRule(color));
}

void TForm1::setStartEnabled(int task, bool enabled) {
    row(task).start->setEnabled(enabled);
}

void TForm1::setStopEnabled(int task, bool enabled) {
    row(task).stop->setEnabled(enabled);
}

void TForm1::checkTaskRadio(int task) {
    QSignalBlocker block1(task1_.radio);
    QSignalBlocker block2(task2_.radio);
    row(task).radio->setChecked(true);
}

void TForm1::setPanelCaption(const std::string& text) {
    panel_->setCaption(QString::fromStdString(text));
}

void TForm1::showModeBox(int mode) {
    panel_->showModeBox(mode);
}

void TForm1::setLabel(PanelLabel label, const std::string& text) {
    panel_->label(label)->setText(QString::fromStdString(text));
}

void TForm1::setLabelColor(PanelLabel label, Rgb color) {
    panel_->label(label)->setStyleSheet(colorRule(color));
}

void TForm1::setMarkerHint(const std::string& hint) {
    QString text = QString::fromStdString(hint);
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (TodayMarker marker : {TodayMarker::enImg, TodayMarker::disImg})
        panel_->marker(marker)->setToolTip(text);
}

void TForm1::placeMarker(TodayMarker marker, int left, int top) {
    QLabel* picture = panel_->marker(marker);
    picture->move(left, top);
    picture->show();
}

void TForm1::hideMarker(TodayMarker marker) {
    panel_->marker(marker)->hide();
}

bool TForm1::isShowing() const {
    return isVisible() && !isMinimized();
}

void TForm1::clearFocus() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void TForm1::showWarning(const std::string& text) {
    msgDlg0View_.showWithoutWaiting(MessageLook{}, text);
}

// MainWindowShell.
void TForm1::setTrayIconVisible(bool visible) {
    TrayIcon.setVisible(visible);
}

void TForm1::setMinimizeToTray(bool on) {
    minimizeToTray_ = on;
}

void TForm1::minimizeApplication() {
    if (minimizeToTray_) {
        hide();
        TrayIcon.show();
    } else {
        showMinimized();
    }
}

void TForm1::hideTaskbarButton() {
    hide();
}

// GNOME Shell keeps a minimised window mapped, so the map request that would restore it
// never reaches it, and Qt defers the activation of a window that is not exposed: a
// minimised window is withdrawn first, so that showing it maps it anew.
void TForm1::showMainForm() {
    if (isMinimized()) hide();
    showNormal();
    raise();
    activateWindow();
}

bool TForm1::isApplicationMinimized() const {
    return !isVisible() || isMinimized();
}

void TForm1::bringToFront() {
    raise();
    activateWindow();
}

void TForm1::closeMainWindow() {
    close();
}

bool TForm1::isTask1RadioChecked() const {
    return task1_.radio->isChecked();
}

void TForm1::setOptionBox(OptionBox box, bool checked) {
    QCheckBox* target = box == OptionBox::SoundCheckBox ? SoundCheckBox : TipsCheckBox;
    if (target->isChecked() == checked) return;
    target->setChecked(checked);
    if (box == OptionBox::SoundCheckBox)
        SoundCheckBoxClick();
    else
        TipsCheckBoxClick();
}

void TForm1::storePlacement() {
    program_.storePlacement();
}

bool TForm1::isSystemTrayAvailable() const {
    return trayHost_.isAvailable();
}

// A box of its own, not one of the window's: a dialog of a minimised window would bring
// the window back as it appears.
void TForm1::showInformation(const std::string& text) {
    MessageBoxView(nullptr).showWithoutWaiting({"Kelvaro Ver2.0", MessageIcon::Information, colors::kGreen},
                                    text);
}

}  // namespace kelvaro
