/*
 * Adapts any Qt top-level widget to the placement store, and adapts the main window's auto-run
 * box, sleep timer and question to the auto-run logic. Stored widths and heights include the
 * window frame, while Qt resizes the client area, so the size setters take the frame's share off
 * first.
 */
#include "ui/qt/MainWindowAdapters.h"

#include <QSignalBlocker>

#include "core/shared/MainView.h"
#include "ui/qt/ScreenPlaces.h"
#include "ui/qt/dialogs/QuestionBox.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

std::string WidgetPlacement::caption() const {
    return window_.windowTitle().toStdString();
}

// Hidden in the tray is the application's minimisation, not the window's: its state stays
// normal and its place is kept.
int WidgetPlacement::windowState() const {
    // Codes are 0 normal, 1 minimised and 2 maximised, the same order as the table setWindowState
    // reads. Maximised is tested first, so it wins over minimised.
    if (window_.isMaximized()) return 2;
    return window_.isVisible() && window_.isMinimized() ? 1 : 0;
}

void WidgetPlacement::setWidth(int width) {
    // Example: a 816-wide frame around an 800-wide client gives frame 16, so setWidth(816) resizes
    // the client to 800.
    const int frame = window_.frameGeometry().width() - window_.width();
    window_.resize(width - frame, window_.height());
}

void WidgetPlacement::setHeight(int height) {
    const int frame = window_.frameGeometry().height() - window_.height();
    window_.resize(window_.width(), height - frame);
}

void WidgetPlacement::setWindowState(int state) {
    static const Qt::WindowState kStates[] = {Qt::WindowNoState, Qt::WindowMinimized,
                                              Qt::WindowMaximized};
    // Expects 0, 1 or 2, the codes windowState returns.
    window_.setWindowState(kStates[state]);
}

ScreenRect WidgetPlacement::workArea() const {
    return toScreenRect(workAreaNear(window_.frameGeometry()));
}

// The box's own command runs on a change by the user only.
void MainWindowAutoRun::setAutoStartChecked(bool checked) {
    const QSignalBlocker quiet(box());
    box()->setChecked(checked);
}

void MainWindowAutoRun::setSleepTimerEnabled(bool enabled) {
    if (enabled) {
        sleepTimer_.start();
    } else {
        sleepTimer_.stop();
    }
}

bool MainWindowAutoRun::isShowing() const {
    return view_.isShowing();
}

void MainWindowAutoRun::clearFocus() {
    view_.clearFocus();
}

bool MainWindowAutoRun::askAutoRunQuestion() {
    return askQuestion(&window_, qtr("程序发生了一个请求"),
                       qtr("您是否要将本程序加入到系统启动项，这样将大大提高本程序的执行效率！"));
}

QCheckBox* MainWindowAutoRun::box() const {
    return window_.findChild<QCheckBox*>("AutoStartCheckBox");
}

}  // namespace kelvaro::qt
