#include "ui/qt/mainwindow/StatusPanel.h"

#include "ui/qt/mainwindow/Pictures.h"

namespace kelvaro::qt {

namespace {

constexpr int kCaptionHeight = 22;
const QRect kBoxGeometry(6, 28, 583, 176);
constexpr int kDigitWidth = 66;
constexpr int kDigitHeight = 56;
constexpr int kColonWidth = 18;
// The mode boxes' background in kelvaro.qss.
const QColor kBoxBackground(0xe3, 0xf1, 0xdc);

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TaskPanelShow"));
    setAttribute(Qt::WA_StyledBackground);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("TaskPanelCaption"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setGeometry(0, 0, 595, kCaptionHeight);
    buildDaily();
    buildWeekly();
    buildDelay();
    buildOneTime();
    showModeBox(0);
}

void StatusPanel::setCaption(const QString& caption) {
    caption_->setText(caption);
    setAccessibleName(caption);
}

void StatusPanel::showModeBox(int mode) {
    if (mode < 0 || mode > 4) return;
    for (int i = 0; i < 4; ++i) boxes_[i]->setVisible(i + 1 == mode);
}

QLabel* StatusPanel::marker(TodayMarker name) const {
    return name == TodayMarker::TodayOn ? todayOn_ : todayOff_;
}

QGroupBox* StatusPanel::addBox(const char* name) {
    auto* box = new QGroupBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(kBoxGeometry);
    return box;
}

QLabel* StatusPanel::addLabel(QWidget* box, PanelLabel name, const char* objectName,
                              QRect geometry) {
    auto* label = new QLabel(box);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    // The box behind is one flat colour: a label that fills its own rectangle with it
    // spares the box's styled frame a repaint each time the text changes.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kBoxBackground);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    labels_[name] = label;
    return label;
}

QLabel* StatusPanel::addText(QWidget* box, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, box);
    label->setGeometry(geometry);
    return label;
}

QLabel* StatusPanel::addDigits(QWidget* box, PanelLabel name, const char* objectName, QPoint at) {
    QLabel* label = addLabel(box, name, objectName, QRect(at, QSize(kDigitWidth, kDigitHeight)));
    label->setProperty("bigDigits", true);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("00"));
    return label;
}

void StatusPanel::addColon(QWidget* box, QPoint at) {
    QLabel* colon = addText(box, QStringLiteral(":"), QRect(at, QSize(kColonWidth, kDigitHeight)));
    colon->setProperty("bigDigits", true);
    colon->setAlignment(Qt::AlignCenter);
}

void StatusPanel::buildDaily() {
    QGroupBox* box = boxes_[0] = addBox("DailyBox");
    const int y = 50;
    addDigits(box, PanelLabel::DailyHours, "DailyHours", {14, y});
    addColon(box, {80, y});
    addDigits(box, PanelLabel::DailyMinutes, "DailyMinutes", {98, y});
    addColon(box, {164, y});
    addDigits(box, PanelLabel::DailySeconds, "DailySeconds", {182, y});
    addText(box, QStringLiteral("现在时间："), {290, 30, 72, 20});
    addLabel(box, PanelLabel::DailyNow, "DailyNow", {362, 30, 210, 20});
    addText(box, QStringLiteral("每天的"), {290, 62, 44, 20});
    addLabel(box, PanelLabel::DailyTime, "DailyTime", {336, 62, 70, 20});
    addLabel(box, PanelLabel::DailyAction, "DailyAction", {410, 62, 80, 20});
    addText(box, QStringLiteral("剩余时间："), {290, 94, 72, 20});
    addLabel(box, PanelLabel::DailyTimeLeft, "DailyTimeLeft", {362, 94, 210, 20});
}

void StatusPanel::buildWeekly() {
    QGroupBox* box = boxes_[1] = addBox("WeeklyBox");
    struct Day {
        PanelLabel name, time;
        const char *nameObject, *timeObject;
        const char* text;
    };
    const Day days[] = {
        {PanelLabel::sunlabel, PanelLabel::suntime, "sunlabel", "suntime", "星期日："},
        {PanelLabel::monlabel, PanelLabel::montime, "monlabel", "montime", "星期一："},
        {PanelLabel::tuelabel, PanelLabel::tuetime, "tuelabel", "tuetime", "星期二："},
        {PanelLabel::wedlabel, PanelLabel::wedtime, "wedlabel", "wedtime", "星期三："},
        {PanelLabel::thulabel, PanelLabel::thutime, "thulabel", "thutime", "星期四："},
        {PanelLabel::frilabel, PanelLabel::fritime, "frilabel", "fritime", "星期五："},
        {PanelLabel::satlabel, PanelLabel::sattime, "satlabel", "sattime", "星期六："},
    };
    // Rows line up with the today marker's places (x 123 / 259, y 20 50 79 108).
    const int rowTop[] = {20, 50, 79, 108};
    for (int i = 0; i < 7; ++i) {
        const int left = i < 4 ? 8 : 144;
        const int top = rowTop[i % 4] - 1;
        addLabel(box, days[i].name, days[i].nameObject, {left, top, 56, 18})
            ->setText(QString::fromUtf8(days[i].text));
        addLabel(box, days[i].time, days[i].timeObject, {left + 56, top, 58, 18})
            ->setText(QStringLiteral("00:00:00"));
    }
    todayOn_ = new QLabel(box);
    todayOn_->setObjectName(QStringLiteral("TodayOn"));
    todayOn_->setPixmap(todayMarker(true));
    todayOff_ = new QLabel(box);
    todayOff_->setObjectName(QStringLiteral("TodayOff"));
    todayOff_->setPixmap(todayMarker(false));
    for (QLabel* marker : {todayOn_, todayOff_}) {
        marker->setGeometry(123, 20, 16, 16);
        marker->hide();
    }
    addDigits(box, PanelLabel::WeeklyMinutes, "WeeklyMinutes", {330, 14});
    addColon(box, {396, 14});
    addDigits(box, PanelLabel::WeeklySeconds, "WeeklySeconds", {414, 14});
    addText(box, QStringLiteral("最近一次任务："), {290, 96, 98, 20});
    addLabel(box, PanelLabel::WeeklyNextTime, "WeeklyNextTime", {388, 96, 190, 20});
    addText(box, QStringLiteral("剩余时间："), {290, 124, 72, 20});
    addLabel(box, PanelLabel::WeeklyTimeLeft, "WeeklyTimeLeft", {362, 124, 216, 20});
}

void StatusPanel::buildDelay() {
    QGroupBox* box = boxes_[2] = addBox("DelayBox");
    QLabel* state = addLabel(box, PanelLabel::DelayState, "DelayState", {120, 56, 120, 56});
    state->setProperty("bigDigits", true);
    state->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    state->setText(QStringLiteral("延时"));
    addDigits(box, PanelLabel::DelayMinutes, "DelayMinutes", {260, 56});
    addColon(box, {326, 56});
    addDigits(box, PanelLabel::DelaySeconds, "DelaySeconds", {344, 56});
}

void StatusPanel::buildOneTime() {
    QGroupBox* box = boxes_[3] = addBox("OnceBox");
    const int y = 50;
    addDigits(box, PanelLabel::OnceHours, "OnceHours", {14, y});
    addColon(box, {80, y});
    addDigits(box, PanelLabel::OnceMinutes, "OnceMinutes", {98, y});
    addColon(box, {164, y});
    addDigits(box, PanelLabel::OnceSeconds, "OnceSeconds", {182, y});
    addLabel(box, PanelLabel::OnceSummary, "OnceSummary", {290, 20, 284, 20});
    addText(box, QStringLiteral("现在时间："), {290, 50, 72, 20});
    addLabel(box, PanelLabel::OnceNow, "OnceNow", {362, 50, 212, 20});
    addText(box, QStringLiteral("定时时间："), {290, 80, 72, 20});
    addLabel(box, PanelLabel::OnceTime, "OnceTime", {362, 80, 212, 20});
    addText(box, QStringLiteral("剩余时间："), {290, 110, 72, 20});
    addLabel(box, PanelLabel::OnceTimeLeft, "OnceTimeLeft", {362, 110, 212, 20});
}

}  // namespace kelvaro::qt
