// TaskSettingsDialog's controls: the page buttons, the three pages with their frames, the bottom row.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/settings/MinuteText.h"
#include "ui/qt/dialogs/TaskSettingsDialog.h"
#include "ui/qt/dialogs/LinkLabel.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

namespace {

// Plain text label with no object name.
QLabel* textLabel(const QString& text) {
    return new QLabel(text);
}

// Caption plus the object names of a page's panel, clickable button and pressed button; captions
// go through qtr when the widgets are built.
struct PageInfo {
    const char* caption;
    const char* panel;
    const char* clickable;
    const char* pressed;
};
// Order gives the page numbers 1 to 3 used by showPage and by the schedule, action and tip
// handlers.
constexpr PageInfo kPages[] = {
    {N_("任务模式"), "SchedulePage", "SchedulePageButton", "SchedulePageCurrent"},
    {N_("启动选项"), "ActionPage", "ActionPageButton", "ActionPageCurrent"},
    {N_("任务提示"), "TipPage", "TipPageButton", "TipPageCurrent"},
};

struct DayInfo {
    const char* box;
    const char* caption;
    const char* picker;
};
// Sunday first, so index 0 is the Sunday box and time that copySundayTimeToAllDays copies from.
constexpr DayInfo kDays[] = {
    {"SunCheckBox", N_("星期日"), "SunTime"}, {"MonCheckBox", N_("星期一"), "MonTime"},
    {"TueCheckBox", N_("星期二"), "TueTime"}, {"WedCheckBox", N_("星期三"), "WedTime"},
    {"ThuCheckBox", N_("星期四"), "ThuTime"}, {"FriCheckBox", N_("星期五"), "FriTime"},
    {"SatCheckBox", N_("星期六"), "SatTime"},
};

struct RadioInfo {
    int value;
    const char* name;
    const char* caption;
};
// Values 1 to 5 become the button ids that connectChangeHandlers maps to handlers and that index
// frames_ minus one.
constexpr RadioInfo kModes[] = {{1, "DailyRadio", N_("每天")},
                                {2, "WeeklyRadio", N_("每周")},
                                {3, "DelayRadio", N_("延时")},
                                {4, "OnceRadio", N_("一次性")},
                                {5, "ConditionRadio", N_("条件")}};
// Ids 1 and 2 are what checkedCloseMode returns.
constexpr RadioInfo kCloseModes[] = {{1, "closeApplication", N_("强制关闭使用中的应用程序")},
                                     {2, "waitApplication", N_("等待应用程序响应")}};

// The group is a child of owner; the radios get a parent only when a layout places them.
QButtonGroup* radioGroup(QObject* owner, const RadioInfo* radios, int count) {
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < count; ++i) {
        auto* radio = new QRadioButton(qtr(radios[i].caption));
        radio->setObjectName(radios[i].name);
        group->addButton(radio, radios[i].value);
    }
    return group;
}

// Each radio's id is the action's stored code, which checkAction and checkedAction rely on.
QButtonGroup* actionGroup(QObject* owner) {
    auto* group = new QButtonGroup(owner);
    for (const TaskActionInfo& action : choosableTaskActions()) {
        auto* radio = new QRadioButton(qtr(action.caption));
        radio->setObjectName(action.radio);
        group->addButton(radio, action.code);
    }
    return group;
}
}  // namespace

// No length limit on the line: the range's validator keeps typing to two digits, and a
// limit would cut a stored text when it is put in.
MinuteSpinBox::MinuteSpinBox(int maximum, QWidget* parent) : QSpinBox(parent) {
    // A minimum of 1 minute; the upper bound comes from the caller.
    setRange(1, maximum);
    // A signal-to-signal link: blocking the spin box's signals also silences this forwarding,
    // which the setters rely on.
    connect(lineEdit(), &QLineEdit::textChanged, this, &MinuteSpinBox::editTextChanged);
}

// Qt's own correction would rewrite every text ("05" as "5", an empty box as a number) and
// takes the minimum for a number with too many digits; only a number outside the range
// changes here, to the nearest bound.
void MinuteSpinBox::focusOutEvent(QFocusEvent* event) {
    // minuteTextOnLeaving decides what text stays.
    const QString typed = text();
    const QString kept =
        QString::fromStdString(minuteTextOnLeaving(typed.toStdString(), minimum(), maximum()));
    {
        // The base handler's own correction and the rewrite happen with signals blocked, so
        // neither is reported on its own.
        const QSignalBlocker blocker(this);
        QSpinBox::focusOutEvent(event);
        lineEdit()->setText(kept);
    }
    // Emitted once at most, and only when the text really changed, so leaving an untouched box
    // marks nothing.
    if (kept != typed) emit editTextChanged(kept);
}

void MinuteSpinBox::setText(const QString& text) {
    // Bypasses setValue, so the text goes in verbatim; editTextChanged fires unless signals are
    // blocked.
    lineEdit()->setText(text);
}
// All three pages share grid cell (0, 0) and showPage picks the visible one. Building them also
// sets the widget fields that connectChangeHandlers uses, so this has to run before it.
QWidget* TaskSettingsDialog::buildPagesArea() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    QWidget* pageWidgets[] = {buildModePage(), buildActionPage(), buildTipPage()};
    for (int i = 0; i < 3; ++i) {
        pageWidgets[i]->setObjectName(kPages[i].panel);
        pages_[i].panel = pageWidgets[i];
        grid->addWidget(pageWidgets[i], 0, 0);
    }
    return area;
}

// Each page gets a clickable and a pressed button in the same cell; only the clickable one has a
// click handler, and the pressed one takes no focus.
QWidget* TaskSettingsDialog::buildPageColumn() {
    auto* column = new QWidget;
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    for (int i = 0; i < 3; ++i) {
        const QString caption = qtr(kPages[i].caption);
        auto* clickable = new QPushButton(caption);
        clickable->setObjectName(kPages[i].clickable);
        clickable->setProperty("pageButton", "normal");
        auto* pressed = new QPushButton(caption);
        pressed->setObjectName(kPages[i].pressed);
        pressed->setProperty("pageButton", "pressed");
        pressed->setFocusPolicy(Qt::NoFocus);
        pressed->setAccessibleDescription(qtr("当前页"));
        grid->addWidget(clickable, i, 0);
        grid->addWidget(pressed, i, 0);
        pages_[i].clickable = clickable;
        pages_[i].pressed = pressed;
    }
    // Both buttons match the pageButton property rule, and the "pressed" value swaps in the
    // pressed image.
    column->setStyleSheet(
        "QPushButton[pageButton] { border-image: url(:/tasksettings/page-button.png);"
        " min-width: 72px; min-height: 20px; }"
        "QPushButton[pageButton=\"pressed\"] {"
        " border-image: url(:/tasksettings/page-button-down.png); }");
    connect(pages_[0].clickable, &QPushButton::clicked, this,
            [this] { logic_.showSchedulePage(); });
    connect(pages_[1].clickable, &QPushButton::clicked, this,
            [this] { logic_.showActionPage(); });
    connect(pages_[2].clickable, &QPushButton::clicked, this,
            [this] { logic_.showTipPage(); });
    return column;
}

QTimeEdit* TaskSettingsDialog::makeTimeEdit(const QString& name, const QString& accessibleName) {
    auto* edit = new QTimeEdit;
    edit->setObjectName(name);
    // 24-hour display with seconds, the same three fields that fromQTime encodes.
    edit->setDisplayFormat("HH:mm:ss");
    edit->setAccessibleName(accessibleName);
    return edit;
}

QWidget* TaskSettingsDialog::buildModePage() {
    auto* page = new QWidget;
    // The mode group is owned by the dialog and its radios are laid out in add order.
    modes_ = radioGroup(this, kModes, 5);
    auto* radios = new QHBoxLayout;
    for (QAbstractButton* radio : modes_->buttons()) radios->addWidget(radio);
    radios->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(radios);
    layout->addWidget(buildModeFrames(), 1);
    return page;
}

QWidget* TaskSettingsDialog::buildModeFrames() {
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    const char* names[] = {"DailyFrame", "WeeklyFrame", "DelayFrame", "OnceFrame",
                           "ConditionFrame"};
    for (int i = 0; i < 5; ++i) {
        // Only the weekly frame has its own builder; the others start as empty QFrames filled
        // below. All share one cell, and showModeFrame shows one.
        frames_[i] = i == 1 ? buildWeeklyFrame() : new QFrame;
        frames_[i]->setObjectName(names[i]);
        grid->addWidget(frames_[i], 0, 0);
    }
    fillDailyFrame(frames_[0]);
    fillDelayFrame(frames_[2]);
    fillOneTimeFrame(frames_[3]);
    fillConditionFrame(frames_[4]);
    return area;
}

void TaskSettingsDialog::fillDailyFrame(QWidget* frame) {
    dailyTimeEdit_ = makeTimeEdit("DailyTimeEdit", qtr("每天启动时间"));
    auto* daily = new QGridLayout(frame);
    auto* dailyLine = new QHBoxLayout;
    dailyLine->addWidget(textLabel(qtr("每天")));
    dailyLine->addWidget(dailyTimeEdit_);
    dailyLine->addWidget(textLabel(qtr("启动")));
    dailyLine->addStretch();
    auto* now = new QPushButton(qtr("获取系统当前时间"));
    now->setObjectName("DailyNowButton");
    connect(now, &QPushButton::clicked, this, [this] { logic_.setDailyTimeToNow(); });
    daily->addLayout(dailyLine, 0, 0);
    daily->addWidget(now, 1, 0, Qt::AlignLeft);
    daily->setRowStretch(2, 1);
}

void TaskSettingsDialog::fillDelayFrame(QWidget* frame) {
    // No parent yet; the layout reparents it. The bound is kDelayMinutesMax.
    delayMinutesEdit_ = new MinuteSpinBox(kDelayMinutesMax, nullptr);
    delayMinutesEdit_->setObjectName("DelayMinutesEdit");
    delayMinutesEdit_->setAccessibleName(qtr("延时分钟数"));
    savStateCheckBox_ = new QCheckBox(qtr("本模式下关闭时保存启动状态（不推荐）"));
    savStateCheckBox_->setObjectName("SavStateCheckBox");
    auto* delay = new QGridLayout(frame);
    auto* delayLine = new QHBoxLayout;
    delayLine->addWidget(textLabel(qtr("在")));
    delayLine->addWidget(delayMinutesEdit_);
    delayLine->addWidget(textLabel(qtr("分钟后启动")));
    delayLine->addStretch();
    delay->addLayout(delayLine, 0, 0);
    delay->addWidget(savStateCheckBox_, 1, 0);
    delay->setRowStretch(2, 1);
}

void TaskSettingsDialog::fillOneTimeFrame(QWidget* frame) {
    onceDateEdit_ = new QDateEdit;
    onceDateEdit_->setObjectName("OnceDateEdit");
    onceDateEdit_->setAccessibleName(qtr("启动日期"));
    // The display follows the current locale's long date format.
    onceDateEdit_->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    onceDateEdit_->setCalendarPopup(true);
    onceTimeEdit_ = makeTimeEdit("OnceTimeEdit", qtr("启动时间"));
    auto* nowOnce = new QPushButton(qtr("获取当前系统时间"));
    nowOnce->setObjectName("OnceNowButton");
    connect(nowOnce, &QPushButton::clicked, this, [this] { logic_.setOnceTimeToNow(); });
    auto* once = new QGridLayout(frame);
    once->addWidget(textLabel(qtr("启动日期：")), 0, 0);
    once->addWidget(onceDateEdit_, 0, 1);
    once->addWidget(textLabel(qtr("启动时间：")), 1, 0);
    once->addWidget(onceTimeEdit_, 1, 1);
    once->addWidget(nowOnce, 2, 1, Qt::AlignLeft);
    once->setColumnStretch(2, 1);
    once->setRowStretch(3, 1);
}

QWidget* TaskSettingsDialog::buildWeeklyFrame() {
    auto* frame = new QFrame;
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 2, 0, 0);
    grid->setVerticalSpacing(2);
    for (int day = 0; day < 7; ++day) {
        const QString caption = qtr(kDays[day].caption);
        dayBoxes_[day] = new QCheckBox(caption);
        dayBoxes_[day]->setObjectName(kDays[day].box);
        dayTimes_[day] = makeTimeEdit(kDays[day].picker, caption + qtr("时间"));
        // Days 0 to 3 fill rows 0 to 3 of columns 0 and 1, and days 4 to 6 fill rows 0 to 2 of
        // columns 2 and 3; Friday, day 5, goes to row 1, column 2.
        const int row = day % 4;
        const int column = day < 4 ? 0 : 2;
        grid->addWidget(dayBoxes_[day], row, column);
        grid->addWidget(dayTimes_[day], row, column + 1);
    }
    auto* copy = new QPushButton(qtr("全部复制周日时间"));
    copy->setObjectName("CopySundayButton");
    connect(copy, &QPushButton::clicked, this, [this] { logic_.copySundayTimeToAllDays(); });
    // Takes the free cell at row 3 under Saturday, spanning the box and time columns.
    grid->addWidget(copy, 3, 2, 1, 2);
    return frame;
}

QWidget* TaskSettingsDialog::buildActionPage() {
    actionPanel_ = new QWidget;
    // Mouse tracking lets the event filter see moves without a pressed button.
    actionPanel_->setMouseTracking(true);
    actions_ = actionGroup(this);
    // The run-programs radio is found by its code so the event filter can watch it.
    runexe_ = actions_->button(taskActionInfo(TaskAction::RunPrograms).code);
    auto* grid = new QGridLayout;
    auto* sleepRow = new QHBoxLayout;
    const QList<QAbstractButton*> radios = actions_->buttons();
    for (int i = 0; i < radios.size(); ++i) {
        // Radios before kLongActionCaptions go two to a row: i = 3 lands in row 1, column 1. The
        // rest share the row below.
        if (i < kLongActionCaptions)
            grid->addWidget(radios[i], i / 2, i % 2);
        else
            sleepRow->addWidget(radios[i]);
    }
    sleepRow->addStretch();
    grid->addLayout(sleepRow, 3, 0, 1, 2);

    auto* rule = new QFrame;
    rule->setObjectName("Panel1");
    rule->setFixedHeight(1);
    rule->setStyleSheet("background: black;");

    // Kept in closeFrame_ so setCloseModeFrameEnabled can switch the whole box.
    closeFrame_ = new QGroupBox;
    auto* closeFrame = closeFrame_;
    closeFrame->setObjectName("CloseModeFrame");
    closeFrame->setAccessibleName(qtr("关闭方式"));
    closeModes_ = radioGroup(this, kCloseModes, 2);
    auto* closeLayout = new QVBoxLayout(closeFrame);
    for (QAbstractButton* radio : closeModes_->buttons()) closeLayout->addWidget(radio);

    auto* layout = new QVBoxLayout(actionPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(rule);
    layout->addWidget(closeFrame);
    layout->addStretch();
    return actionPanel_;
}

QWidget* TaskSettingsDialog::buildTipPage() {
    auto* page = new QWidget;
    // Id 1 is the default message and id 2 the own message in the memo.
    const RadioInfo messages[] = {{1, "DefaultMessageRadio", N_("默认：")}, {2, "OwnMSGRadio", N_("定义：")}};
    messageOptions_ = radioGroup(this, messages, 2);

    preview_ = new QLabel(qtr("系统将在5分钟后关闭，请保存好您的工作数据。"));
    preview_->setObjectName("Label10");
    // Plain text, so a preview containing markup is shown as written.
    preview_->setTextFormat(Qt::PlainText);
    preview_->setWordWrap(true);
    preview_->setStyleSheet("color: #008000;");

    memo_ = new QPlainTextEdit;
    memo_->setObjectName("OwnMSGMemo");
    memo_->setAccessibleName(qtr("自定义提示内容"));
    // Tab moves focus rather than entering a tab into the message.
    memo_->setTabChangesFocus(true);
    memo_->setMaximumHeight(48);
    auto* hint = new QLabel(qtr("不能超过60个字"));
    hint->setObjectName("Label9");
    hint->setStyleSheet("color: gray;");

    // Same minute box as the delay, bounded by kTipMinutesMax.
    tipTimeEdit_ = new MinuteSpinBox(kTipMinutesMax, nullptr);
    tipTimeEdit_->setObjectName("TipTimeEdit");
    tipTimeEdit_->setAccessibleName(qtr("提前提示分钟数"));

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    // The radios are placed by id, so each sits beside the text it chooses.
    grid->addWidget(messageOptions_->button(1), 0, 0, Qt::AlignTop);
    grid->addWidget(preview_, 0, 1);
    grid->addWidget(messageOptions_->button(2), 1, 0, Qt::AlignTop);
    grid->addWidget(memo_, 1, 1);
    grid->addWidget(hint, 2, 1);
    auto* tipLine = new QHBoxLayout;
    tipLine->addWidget(textLabel(qtr("启动")));
    tipLine->addWidget(tipTimeEdit_);
    tipLine->addWidget(textLabel(qtr("分钟前提示")));
    tipLine->addStretch();
    grid->addLayout(tipLine, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* TaskSettingsDialog::buildBottomRow() {
    auto* row = new QWidget;
    auto* link =
        new LinkLabel("LinkLabel", qtr("免费软件，欢迎访问作者网站"), QUrl(kWebSite), kLinkColour);
    auto* yes = new QPushButton(qtr("确定"));
    yes->setObjectName("YesButton1");
    applyButton_ = new QPushButton(qtr("应用"));
    applyButton_->setObjectName("ApplyButton1");
    auto* no = new QPushButton(qtr("取消"));
    no->setObjectName("NoButton1");
    // None of the three buttons closes the dialog directly; each only calls the logic.
    connect(yes, &QPushButton::clicked, this, [this] { logic_.confirm(); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { logic_.apply(); });
    connect(no, &QPushButton::clicked, this, [this] { logic_.cancel(); });
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(link);
    layout->addStretch();
    layout->addWidget(yes);
    layout->addWidget(applyButton_);
    layout->addWidget(no);
    return row;
}

}  // namespace kelvaro::qt
