/*
 * Builds the task settings dialog and passes every user action to the TaskSettings object in
 * logic_, which drives the widgets back through the TaskSettingsView setters and getters defined
 * here. The constructor builds the page column, the stacked pages and the bottom row, and only
 * then connects the change handlers and asks the logic for its initial choices. Setters whose
 * widget signal is handled wrap the change in a QSignalBlocker, so values filled in from code are
 * not reported as user edits. Radio groups carry the stored numeric codes as button ids, so moving
 * a value between widget and settings is a lookup by id. An event filter watches the action panel,
 * the run-programs radio and the memo viewport for events that no Qt signal reports.
 */
#include "ui/qt/dialogs/TaskSettingsDialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/shared/TextWidth.h"
#include "ui/qt/ScreenPlaces.h"
#include "ui/qt/dialogs/DialogKeyRoles.h"
#include "ui/qt/dialogs/RunListWindow.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

namespace {

// Keeps only hour, minute and second of the decoded value; the date part is dropped.
QTime toQTime(DateTime time) {
    const CivilDateTime civil = decodeDateTime(time);
    return QTime(civil.hour, civil.minute, civil.second);
}

// Milliseconds of the QTime are not carried over, matching the HH:mm:ss display.
DateTime fromQTime(QTime time) {
    return encodeTime(time.hour(), time.minute(), time.second());
}

// The time of day in the packed value is ignored.
QDate toQDate(DateTime date) {
    const CivilDateTime civil = decodeDateTime(date);
    return QDate(civil.year, civil.month, civil.day);
}

DateTime fromQDate(QDate date) {
    return encodeDate(date.year(), date.month(), date.day());
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The memo keeps lines; the file keeps them joined by CR LF.
std::string memoStoredText(const QPlainTextEdit* memo) {
    // A memo holding "a\nb" yields "a\r\nb", the form that displayWidth and splitMemoLines are
    // given.
    return memo->toPlainText().replace('\n', "\r\n").toStdString();
}

// checkedId is -1 when no button is checked; clamping turns that into 0, so the code lookups
// receive 0 for "none".
int checkedIdOrZero(const QButtonGroup* group) {
    return std::max(group->checkedId(), 0);
}

// An id with no button in the group changes nothing, leaving the earlier choice checked.
void checkId(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

}  // namespace

// CustomizeWindowHint limits the frame to the title bar and close button named in the flags;
// logic_ receives this dialog as its view.
TaskSettingsDialog::TaskSettingsDialog(ConfigFile& config, const Clock& clock, ProgramState& state, TaskControl& tasks,
               MessageView& errorView, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
      logic_(config, clock, state, tasks, *this, errorView) {
    setObjectName("TaskSettingsDialog");
    setWindowTitle(qtr("任务设置"));
    setModal(true);

    auto* top = new QHBoxLayout;
    top->addWidget(buildPageColumn(), 0, Qt::AlignTop);
    top->addWidget(buildPagesArea(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(top, 1);
    layout->addWidget(buildBottomRow());
    setMinimumSize(437, 213);

    // Handlers are connected before showInitialChoices fills the widgets; the filling does not
    // mark a change because value setters block their signals and setChecked does not emit
    // clicked.
    connectChangeHandlers();
    applyDefaultButton(*this, SettingsDialog::TaskSettings);
    logic_.showInitialChoices();
}

void TaskSettingsDialog::connectChangeHandlers() {
    actionPanel_->installEventFilter(this);
    runexe_->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
    const auto changed = [this] { logic_.markChanged(); };
    // Radio id n of modes_ calls the n-th handler; each lambda captures its member pointer by
    // value.
    const std::pair<int, void (TaskSettings::*)()> modeHandlers[] = {
        {1, &TaskSettings::dailyChosen},
        {2, &TaskSettings::weeklyChosen},
        {3, &TaskSettings::delayChosen},
        {4, &TaskSettings::onceChosen},
        {5, &TaskSettings::conditionChosen}};
    for (const auto& [mode, handler] : modeHandlers) {
        // clicked fires only on user clicks, so checkMode from code does not re-enter these
        // handlers.
        connect(modes_->button(mode), &QAbstractButton::clicked, this,
                [this, chosen = handler] { (logic_.*chosen)(); });
    }
    // toggled also fires for checkAction from code and fires twice per switch, once for the radio
    // turned off and once for the one turned on.
    for (QAbstractButton* button : actions_->buttons())
        connect(button, &QAbstractButton::toggled, this, [this] { logic_.actionRadioClick(); });
    for (QButtonGroup* group : {actions_, closeModes_, messageOptions_}) {
        for (QAbstractButton* button : group->buttons()) {
            // A user click on an action radio thus reaches both actionRadioClick and markChanged.
            connect(button, &QAbstractButton::clicked, this, changed);
        }
    }
    for (QCheckBox* box : dayBoxes_) connect(box, &QCheckBox::clicked, this, changed);
    connect(savStateCheckBox_, &QCheckBox::clicked, this, changed);
    for (QTimeEdit* edit : dayTimes_) connect(edit, &QTimeEdit::timeChanged, this, changed);
    connect(dailyTimeEdit_, &QTimeEdit::timeChanged, this, changed);
    connect(onceTimeEdit_, &QTimeEdit::timeChanged, this, changed);
    connect(onceDateEdit_, &QDateEdit::dateChanged, this, changed);
    // editTextChanged rather than valueChanged, so an empty box or "05" over "5" also counts as a
    // change.
    connect(delayMinutesEdit_, &MinuteSpinBox::editTextChanged, this, changed);
    connect(tipTimeEdit_, &MinuteSpinBox::editTextChanged, this,
            [this] { logic_.tipMinutesEdited(); });
    // The memo goes through the width check below before the logic hears of it.
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { ownMessageEdited(); });
    connectConditionHandlers();
}

void TaskSettingsDialog::ownMessageEdited() {
    const std::string text = memoStoredText(memo_);
    // The width is measured on the CR LF form, the same text that is stored.
    if (displayWidth(text) > kMemoWidthLimit) {
        // Without the blocker, setPlainText would call this handler again.
        const QSignalBlocker blocker(memo_);
        memo_->setPlainText(qt(fitMemoText(text)).replace("\r\n", "\n"));
        // setPlainText puts the cursor at the start; moving it to the end lets typing go on after
        // the cut text.
        memo_->moveCursor(QTextCursor::End);
    }
    logic_.ownMessageEdited();
}

void TaskSettingsDialog::openRunList() {
    // With no provider set, the click opens nothing.
    if (runList_) runList_().showBeside(this);
}

// A mouse release over the radio, or its keyboard twin: Space let go on the focused radio.
bool TaskSettingsDialog::opensRunList(const QEvent& event) {
    if (event.type() == QEvent::MouseButtonRelease) return true;
    if (event.type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Auto-repeated releases are skipped, so holding Space opens the list once; any mouse button's
    // release counts.
    return key.key() == Qt::Key_Space && !key.isAutoRepeat();
}

bool TaskSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The panel has mouse tracking, so moves arrive without a pressed button.
    if (watched == actionPanel_ && event->type() == QEvent::MouseMove) {
        logic_.actionPageHovered();
    } else if (watched == runexe_ && opensRunList(*event)) {
        // After the release has selected the radio, not in the middle of it.
        QMetaObject::invokeMethod(
            this, [this] { openRunList(); }, Qt::QueuedConnection);
    } else if (watched == memo_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The filter sits on the viewport because the memo's mouse events arrive there rather than
        // at memo_ itself.
        logic_.ownMessageClicked();
    }
    // Every event is passed on, so the watched widgets still handle it.
    return QDialog::eventFilter(watched, event);
}

void TaskSettingsDialog::reject() {
    // The dialog is not closed here; closing is left to the cancel button's handler. If no such
    // button is found, Escape and the close box do nothing.
    if (QPushButton* cancel = cancelButton(*this, SettingsDialog::TaskSettings)) cancel->click();
}

void TaskSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base class has shown the window.
    logic_.windowShown();
}

void TaskSettingsDialog::showModal(const std::string& title) {
    setWindowTitle(qt(title));
    // The size is settled first so centring uses the final size.
    adjustSize();
    centreOver(*this, parentWidget());
    // Blocks until closeDialog accepts; reject never closes the dialog itself.
    exec();
}

void TaskSettingsDialog::setApplyEnabled(bool enabled) {
    applyButton_->setEnabled(enabled);
}

void TaskSettingsDialog::showPage(int page) {
    // Pages are numbered from 1; for page 2, index 1 shows its pressed button and panel and the
    // others show their clickable buttons. Each pair shares one grid cell, so one of the two is
    // visible.
    for (int i = 0; i < 3; ++i) {
        const bool shown = i + 1 == page;
        pages_[i].clickable->setVisible(!shown);
        pages_[i].pressed->setVisible(shown);
        pages_[i].panel->setVisible(shown);
    }
}

bool TaskSettingsDialog::isPageButtonHidden(int page) const {
    // Takes a page number from 1; true for the current page, whose clickable button showPage
    // hides.
    return pages_[page - 1].clickable->isHidden();
}

// The mode and action radios carry the stored codes as their ids.
void TaskSettingsDialog::checkMode(TaskMode mode) {
    checkId(modes_, taskModeCode(mode));
}
TaskMode TaskSettingsDialog::checkedMode() const {
    // No checked radio gives code 0.
    return taskModeFromCode(checkedIdOrZero(modes_));
}

void TaskSettingsDialog::showModeFrame(TaskMode mode) {
    // frames_[i] belongs to code i + 1; Weekly, code 2, shows frames_[1].
    for (int i = 0; i < 5; ++i) frames_[i]->setVisible(i + 1 == taskModeCode(mode));
}

void TaskSettingsDialog::setDailyTime(DateTime time) {
    // Keeps a time set from code away from the timeChanged handler that marks a change.
    const QSignalBlocker blocker(dailyTimeEdit_);
    dailyTimeEdit_->setTime(toQTime(time));
}
DateTime TaskSettingsDialog::dailyTime() const {
    return fromQTime(dailyTimeEdit_->time());
}

void TaskSettingsDialog::setDayChecked(int day, bool checked) {
    // No blocker is needed: the handler listens to clicked, which setChecked does not emit. Day 0
    // is Sunday.
    dayBoxes_[day]->setChecked(checked);
}
bool TaskSettingsDialog::isDayChecked(int day) const {
    return dayBoxes_[day]->isChecked();
}

void TaskSettingsDialog::setDayTime(int day, DateTime time) {
    const QSignalBlocker blocker(dayTimes_[day]);
    dayTimes_[day]->setTime(toQTime(time));
}
DateTime TaskSettingsDialog::dayTime(int day) const {
    return fromQTime(dayTimes_[day]->time());
}

void TaskSettingsDialog::setDelayText(const std::string& text) {
    const QSignalBlocker blocker(delayMinutesEdit_);
    delayMinutesEdit_->setText(qt(text));
}
std::string TaskSettingsDialog::delayText() const {
    return delayMinutesEdit_->text().toStdString();
}

void TaskSettingsDialog::setSaveStateChecked(bool checked) {
    savStateCheckBox_->setChecked(checked);
}
bool TaskSettingsDialog::isSaveStateChecked() const {
    return savStateCheckBox_->isChecked();
}

void TaskSettingsDialog::setOnceDate(DateTime date) {
    const QSignalBlocker blocker(onceDateEdit_);
    onceDateEdit_->setDate(toQDate(date));
}
DateTime TaskSettingsDialog::onceDate() const {
    return fromQDate(onceDateEdit_->date());
}

void TaskSettingsDialog::setOnceTime(DateTime time) {
    const QSignalBlocker blocker(onceTimeEdit_);
    onceTimeEdit_->setTime(toQTime(time));
}
DateTime TaskSettingsDialog::onceTime() const {
    return fromQTime(onceTimeEdit_->time());
}

void TaskSettingsDialog::checkAction(TaskAction action) {
    // toggled is not blocked here, so actionRadioClick runs for this change.
    checkId(actions_, taskActionInfo(action).code);
}
TaskAction TaskSettingsDialog::checkedAction() const {
    return taskActionFromCode(checkedIdOrZero(actions_));
}
void TaskSettingsDialog::checkCloseMode(int mode) {
    checkId(closeModes_, mode);
}
int TaskSettingsDialog::checkedCloseMode() const {
    return checkedIdOrZero(closeModes_);
}

void TaskSettingsDialog::setCloseModeEnabled(bool enabled) {
    // Disables the radios one by one, apart from the frame's own enabled state below; either one
    // being off disables a radio.
    for (QAbstractButton* radio : closeModes_->buttons()) radio->setEnabled(enabled);
}
void TaskSettingsDialog::setCloseModeFrameEnabled(bool enabled) {
    closeFrame_->setEnabled(enabled);
}
void TaskSettingsDialog::setActionAvailable(int action, bool available, const std::string& hint) {
    // action is the radio's id, the stored action code.
    QAbstractButton* radio = actions_->button(action);
    radio->setEnabled(available);
    radio->setToolTip(qt(hint));
}

void TaskSettingsDialog::setMemoLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << qt(line);
    // Blocking skips ownMessageEdited, so lines set from code are neither width-trimmed nor
    // reported.
    const QSignalBlocker blocker(memo_);
    memo_->setPlainText(text.join('\n'));
}

std::vector<std::string> TaskSettingsDialog::memoLines() const {
    // Reads back through the CR LF form so splitting matches the stored text.
    return splitMemoLines(memoStoredText(memo_));
}

void TaskSettingsDialog::checkMessageOption(int option) {
    checkId(messageOptions_, option);
}
int TaskSettingsDialog::checkedMessageOption() const {
    return checkedIdOrZero(messageOptions_);
}

void TaskSettingsDialog::setTipText(const std::string& text) {
    const QSignalBlocker blocker(tipTimeEdit_);
    tipTimeEdit_->setText(qt(text));
}
std::string TaskSettingsDialog::tipText() const {
    return tipTimeEdit_->text().toStdString();
}

void TaskSettingsDialog::setPreviewText(const std::string& text) {
    preview_->setText(qt(text));
}

}  // namespace kelvaro::qt
