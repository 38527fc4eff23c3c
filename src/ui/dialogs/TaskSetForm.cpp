/*
 * Builds the task settings dialog TForm2, which acts as the view of the TaskSettings object
 * logic_. The user's changes are routed to logic_ handlers, and the setters block signals so that
 * loading values stays silent. DateTime values are converted to and from QTime and QDate through
 * the civil decode and encode functions. Three pages are switched by showPage and four mode frames
 * by showModeFrame. The mode and action radio groups use the stored codes as button ids. The
 * run-list window opens from the runexe radio.
 */
#include "ui/dialogs/TaskSetForm.h"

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
#include "ui/dialogs/NewsForm.h"

namespace kelvaro {

namespace {

// Only the hour, minute and second of the decoded value are used; the date part is ignored.
QTime toQTime(DateTime time) {
    const CivilDateTime civil = decodeDateTime(time);
    return QTime(civil.hour, civil.minute, civil.second);
}

// Keeps the time of day only, encoded with encodeTime.
DateTime fromQTime(QTime time) {
    return encodeTime(time.hour(), time.minute(), time.second());
}

// Only the year, month and day of the decoded value are used.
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
    // For example, the memo text "a\nb" is stored as "a\r\nb".
    return memo->toPlainText().replace('\n', "\r\n").toStdString();
}

// checkedId is -1 when no button is checked; this turns that into 0.
int checkedIdOrZero(const QButtonGroup* group) {
    return std::max(group->checkedId(), 0);
}

// An id with no button leaves the current check as it is.
void checkId(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

}  // namespace

// The handlers are connected before the defaults below are set. Only handlers tied to signals that
// setChecked or setText also emit can fire during construction.
TForm2::TForm2(ConfigFile& config, const Clock& clock, ProgramState& state, TaskControl& tasks,
               MessageView& errorView, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
      logic_(config, clock, state, tasks, *this, errorView) {
    setObjectName("TForm2");
    setWindowTitle("任务设置");
    setModal(true);

    auto* top = new QHBoxLayout;
    top->addWidget(buildPageColumn(), 0, Qt::AlignTop);
    top->addWidget(buildPagesArea(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(4);
    layout->addLayout(top, 1);
    layout->addWidget(buildBottomRow());
    // The smallest size allowed; showModal's adjustSize may make the dialog larger.
    setMinimumSize(437, 213);

    connectChangeHandlers();
    // The starting state: page 1, the daily mode, power-off, close mode 1, message option 1, a
    // delay of "1" and a tip time of "5".
    showPage(1);
    showModeFrame(TaskMode::Daily);
    checkMode(TaskMode::Daily);
    checkAction(TaskAction::PowerOff);
    checkCloseMode(1);
    checkMessageOption(1);
    ysTimeEdit_->setText("1");
    tipTimeEdit_->setText("5");
}

void TForm2::connectChangeHandlers() {
    actionPanel_->installEventFilter(this);
    runexe_->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
    // One handler shared by many controls, so that any change among them reaches the same logic
    // call.
    const auto changed = [this] { logic_.delfaultMSGRadioClick(); };
    // Ids 1 to 4 are the mode codes, and each is tied to its handler through a member-function
    // pointer.
    const std::pair<int, void (TaskSettings::*)()> modeHandlers[] = {
        {1, &TaskSettings::MTRadioClick},
        {2, &TaskSettings::MZRadioClick},
        {3, &TaskSettings::YSRadioClick},
        {4, &TaskSettings::YCRadioClick}};
    for (const auto& [mode, handler] : modeHandlers) {
        connect(modes_->button(mode), &QAbstractButton::clicked, this,
                [this, handler] { (logic_.*handler)(); });
    }
    // toggled is also emitted by setChecked, so checkAction reaches actionRadioClick as well as
    // user clicks do. The groups connected through clicked below react only to the user.
    for (QAbstractButton* button : actions_->buttons())
        connect(button, &QAbstractButton::toggled, this, [this] { logic_.actionRadioClick(); });
    for (QButtonGroup* group : {actions_, closeModes_, messageOptions_}) {
        for (QAbstractButton* button : group->buttons()) {
            connect(button, &QAbstractButton::clicked, this, changed);
        }
    }
    for (QCheckBox* box : dayBoxes_) connect(box, &QCheckBox::clicked, this, changed);
    connect(savStateCheckBox_, &QCheckBox::clicked, this, changed);
    // timeChanged also fires for setTime, which is why every time setter blocks signals.
    for (QTimeEdit* edit : dayTimes_) connect(edit, &QTimeEdit::timeChanged, this, changed);
    connect(mtTimeEdit_, &QTimeEdit::timeChanged, this, changed);
    connect(ycTimeEdit_, &QTimeEdit::timeChanged, this, changed);
    connect(ycDateEdit_, &QDateEdit::dateChanged, this, changed);
    connect(ysTimeEdit_, &MinuteSpinBox::editTextChanged, this, changed);
    connect(tipTimeEdit_, &MinuteSpinBox::editTextChanged, this,
            [this] { logic_.TipTimeEditChange(); });
    // Memo edits first pass through this class's OwnMSGMemoChange, which trims the text before the
    // logic sees it.
    connect(memo_, &QPlainTextEdit::textChanged, this, [this] { OwnMSGMemoChange(); });
}

// The width is measured on the stored CR LF form. When it passes kMemoWidthLimit, the text
// fitMemoText returns is written back as LF lines with signals blocked, so the handler does not
// re-enter. The cursor is then moved to the end. The logic is told in either case.
void TForm2::OwnMSGMemoChange() {
    const std::string text = memoStoredText(memo_);
    if (displayWidth(text) > kMemoWidthLimit) {
        const QSignalBlocker blocker(memo_);
        memo_->setPlainText(qt(fitMemoText(text)).replace("\r\n", "\n"));
        memo_->moveCursor(QTextCursor::End);
    }
    logic_.OwnMSGMemoChange();
}

// Does nothing while runList_ is unset; otherwise the window it yields is shown beside this
// dialog.
void TForm2::runexeMouseUp() {
    if (runList_) runList_().showBeside(this);
}

// A mouse release over the radio, or its keyboard twin: Space let go on the focused radio.
bool TForm2::opensRunList(const QEvent& event) {
    if (event.type() == QEvent::MouseButtonRelease) return true;
    if (event.type() != QEvent::KeyRelease) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // Auto-repeat releases are ignored, so holding Space opens the list only once, on the real
    // release.
    return key.key() == Qt::Key_Space && !key.isAutoRepeat();
}

// Handles three watched objects: mouse moves over the action panel, the runexe open gesture, and
// presses on the memo's viewport. Every event is then passed on unchanged.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == actionPanel_ && event->type() == QEvent::MouseMove) {
        logic_.TaskXxPanelMouseMove();
    } else if (watched == runexe_ && opensRunList(*event)) {
        // After the release has selected the radio, not in the middle of it.
        QMetaObject::invokeMethod(
            this, [this] { runexeMouseUp(); }, Qt::QueuedConnection);
    } else if (watched == memo_->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The viewport is watched instead of the memo, because the viewport is what receives the
        // mouse presses.
        logic_.OwnMSGMemoClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base class, each time the dialog is shown.
    logic_.FormShow();
}

void TForm2::showModal(const std::string& title) {
    setWindowTitle(qt(title));
    // adjustSize runs first so that frameGeometry has the final size. For example, with the
    // owner's centre at (500, 400) and a frame of 450 by 260, the dialog moves to (275, 270).
    adjustSize();
    if (const QWidget* owner = parentWidget()) {
        const QRect frame = frameGeometry();
        move(owner->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    exec();
}

void TForm2::setApplyEnabled(bool enabled) {
    applyButton_->setEnabled(enabled);
}

// Pages are numbered 1 to 3. The chosen page shows its pressed button and panel, and its clickable
// button is hidden. A number outside 1 to 3 hides every panel and shows every clickable button.
void TForm2::showPage(int page) {
    for (int i = 0; i < 3; ++i) {
        const bool shown = i + 1 == page;
        pages_[i].clickable->setVisible(!shown);
        pages_[i].pressed->setVisible(shown);
        pages_[i].panel->setVisible(shown);
    }
}

bool TForm2::isPageButtonHidden(int page) const {
    // The page is 1-based; after showPage, the current page is the one whose clickable button is
    // hidden.
    return pages_[page - 1].clickable->isHidden();
}

// The mode and action radios carry the stored codes as their ids.
void TForm2::checkMode(TaskMode mode) {
    checkId(modes_, taskModeCode(mode));
}
TaskMode TForm2::checkedMode() const {
    // When no radio is checked, code 0 is passed to taskModeFromCode.
    return taskModeFromCode(checkedIdOrZero(modes_));
}

void TForm2::showModeFrame(TaskMode mode) {
    // Frame i is shown only when the mode code is i+1; a code outside 1 to 4 hides all four
    // frames.
    for (int i = 0; i < 4; ++i) frames_[i]->setVisible(i + 1 == taskModeCode(mode));
}

void TForm2::setDailyTime(DateTime time) {
    // Blocked so that loading the time does not reach the shared change handler.
    const QSignalBlocker blocker(mtTimeEdit_);
    mtTimeEdit_->setTime(toQTime(time));
}
DateTime TForm2::dailyTime() const {
    return fromQTime(mtTimeEdit_->time());
}

void TForm2::setDayChecked(int day, bool checked) {
    // The check boxes use clicked, which setChecked does not emit, so no blocker is needed.
    dayBoxes_[day]->setChecked(checked);
}
bool TForm2::isDayChecked(int day) const {
    return dayBoxes_[day]->isChecked();
}

void TForm2::setDayTime(int day, DateTime time) {
    const QSignalBlocker blocker(dayTimes_[day]);
    dayTimes_[day]->setTime(toQTime(time));
}
DateTime TForm2::dayTime(int day) const {
    return fromQTime(dayTimes_[day]->time());
}

void TForm2::setDelayText(const std::string& text) {
    // Blocked so that loading the text does not reach the shared change handler.
    const QSignalBlocker blocker(ysTimeEdit_);
    ysTimeEdit_->setText(qt(text));
}
std::string TForm2::delayText() const {
    return ysTimeEdit_->text().toStdString();
}

void TForm2::setSaveStateChecked(bool checked) {
    // Connected through clicked, so loading the value stays silent without a blocker.
    savStateCheckBox_->setChecked(checked);
}
bool TForm2::isSaveStateChecked() const {
    return savStateCheckBox_->isChecked();
}

void TForm2::setOnceDate(DateTime date) {
    const QSignalBlocker blocker(ycDateEdit_);
    ycDateEdit_->setDate(toQDate(date));
}
DateTime TForm2::onceDate() const {
    return fromQDate(ycDateEdit_->date());
}

void TForm2::setOnceTime(DateTime time) {
    const QSignalBlocker blocker(ycTimeEdit_);
    ycTimeEdit_->setTime(toQTime(time));
}
DateTime TForm2::onceTime() const {
    return fromQTime(ycTimeEdit_->time());
}

void TForm2::checkAction(TaskAction action) {
    // The action's stored code is its radio id.
    checkId(actions_, taskActionInfo(action).code);
}
TaskAction TForm2::checkedAction() const {
    return taskActionFromCode(checkedIdOrZero(actions_));
}
void TForm2::checkCloseMode(int mode) {
    checkId(closeModes_, mode);
}
int TForm2::checkedCloseMode() const {
    return checkedIdOrZero(closeModes_);
}

void TForm2::setCloseModeEnabled(bool enabled) {
    // Enables the radios themselves; setCloseModeFrameEnabled below acts on their whole frame.
    for (QAbstractButton* radio : closeModes_->buttons()) radio->setEnabled(enabled);
}
void TForm2::setCloseModeFrameEnabled(bool enabled) {
    closeFrame_->setEnabled(enabled);
}
void TForm2::setActionAvailable(int action, bool available, const std::string& hint) {
    // action is a radio id, that is, a stored action code. The hint becomes the radio's tooltip.
    QAbstractButton* radio = actions_->button(action);
    radio->setEnabled(available);
    radio->setToolTip(qt(hint));
}

void TForm2::setMemoLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << qt(line);
    // Blocked so that loading the lines neither trims the memo nor reaches the logic.
    const QSignalBlocker blocker(memo_);
    memo_->setPlainText(text.join('\n'));
}

std::vector<std::string> TForm2::memoLines() const {
    // The lines are split from the stored CR LF form, the same text that OwnMSGMemoChange
    // measures.
    return splitMemoLines(memoStoredText(memo_));
}

void TForm2::checkMessageOption(int option) {
    checkId(messageOptions_, option);
}
int TForm2::checkedMessageOption() const {
    return checkedIdOrZero(messageOptions_);
}

void TForm2::setTipText(const std::string& text) {
    const QSignalBlocker blocker(tipTimeEdit_);
    tipTimeEdit_->setText(qt(text));
}
std::string TForm2::tipText() const {
    return tipTimeEdit_->text().toStdString();
}

void TForm2::setPreviewText(const std::string& text) {
    // Not blocked; preview_ is not among the connected widgets.
    preview_->setText(qt(text));
}

}  // namespace kelvaro
