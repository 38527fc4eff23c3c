// TaskSettingsDialog's condition frame: which condition, for how long, which program, below
// what; the fields that do not belong to the chosen condition are hidden.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/qt/dialogs/TaskSettingsDialog.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

namespace {

// Lays widgets left to right in an unparented row with no margins and a trailing stretch, so they
// sit at the left; the grid that takes the row gives it a parent.
QWidget* line(std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    layout->addStretch();
    return row;
}

}  // namespace

void TaskSettingsDialog::fillConditionFrame(QWidget* frame) {
    conditionKindBox_ = new QComboBox;
    conditionKindBox_->setObjectName("ConditionKindBox");
    conditionKindBox_->setAccessibleName(qtr("触发条件"));
    // Each item carries the condition's code as data, so conditionKind and setConditionKind go by
    // code rather than by position in the list.
    for (const ConditionChoice& each : conditionChoices())
        conditionKindBox_->addItem(qtr(each.caption), conditionKindCode(each.kind));
    conditionProgramEdit_ = new QLineEdit;
    conditionProgramEdit_->setObjectName("ConditionProgramEdit");
    conditionProgramEdit_->setAccessibleName(qtr("程序名称"));
    conditionProgramEdit_->setPlaceholderText(qtr("例如 ffmpeg"));
    // Widgets are made without a parent; adding them to the layouts on frame reparents them.
    conditionMinutesEdit_ = new MinuteSpinBox(kLongestConditionMinutes, nullptr);
    conditionMinutesEdit_->setMinimum(0);
    conditionMinutesEdit_->setObjectName("ConditionMinutesEdit");
    conditionMinutesEdit_->setAccessibleName(qtr("分钟数"));
    conditionMinutesLabel_ = new QLabel(qtr("持续"));
    // 1,000,000 is the upper limit until showConditionKind sets the one for the chosen kind.
    conditionThresholdEdit_ = new MinuteSpinBox(1'000'000, nullptr);
    conditionThresholdEdit_->setObjectName("ConditionThresholdEdit");
    conditionThresholdEdit_->setAccessibleName(qtr("界限"));
    conditionUnitLabel_ = new QLabel;
    conditionUnitLabel_->setObjectName("ConditionUnit");
    // The program and threshold rows are kept so that showConditionKind can hide them.
    conditionProgramLine_ = line({new QLabel(qtr("程序名称：")), conditionProgramEdit_});
    conditionThresholdLine_ = line({new QLabel(qtr("界限：低于")), conditionThresholdEdit_, conditionUnitLabel_});
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    grid->addWidget(line({new QLabel(qtr("条件：")), conditionKindBox_}), 0, 0);
    grid->addWidget(conditionProgramLine_, 1, 0);
    grid->addWidget(conditionThresholdLine_, 2, 0);
    grid->addWidget(line({conditionMinutesLabel_, conditionMinutesEdit_, new QLabel(qtr("分钟后启动"))}), 3, 0);
    // Stretch in the empty fifth row keeps rows 0 to 3 at the top of the frame.
    grid->setRowStretch(4, 1);
}

void TaskSettingsDialog::connectConditionHandlers() {
    const auto changed = [this] { logic_.markChanged(); };
    // activated fires only on a user's choice, not on setCurrentIndex, so loading a kind does not
    // reach the logic.
    connect(conditionKindBox_, &QComboBox::activated, this, [this] { logic_.conditionKindChosen(); });
    // textEdited is not emitted by setText, so setConditionProgram needs no blocker.
    connect(conditionProgramEdit_, &QLineEdit::textEdited, this, changed);
    connect(conditionMinutesEdit_, &MinuteSpinBox::editTextChanged, this, changed);
    connect(conditionThresholdEdit_, &MinuteSpinBox::editTextChanged, this, changed);
}

void TaskSettingsDialog::setConditionKind(ConditionKind kind) {
    // Blocked so that loading a kind sends no signal; a kind missing from the list gives index -1
    // and no chosen item.
    const QSignalBlocker blocker(conditionKindBox_);
    conditionKindBox_->setCurrentIndex(conditionKindBox_->findData(conditionKindCode(kind)));
}
ConditionKind TaskSettingsDialog::conditionKind() const {
    return conditionKindFromCode(conditionKindBox_->currentData().toInt());
}

void TaskSettingsDialog::showConditionKind(ConditionKind kind) {
    const ConditionChoice& choice = conditionChoice(kind);
    // The program row shows only for ProgramEnded; the threshold limit is 100 for ProcessorQuiet
    // and 1,000,000 for any other kind.
    conditionProgramLine_->setVisible(kind == ConditionKind::ProgramEnded);
    conditionThresholdLine_->setVisible(usesThreshold(kind));
    conditionUnitLabel_->setText(QString::fromUtf8(choice.unit));
    conditionMinutesLabel_->setText(qtr(choice.minutesWord));
    conditionThresholdEdit_->setMaximum(kind == ConditionKind::ProcessorQuiet ? 100 : 1'000'000);
}

void TaskSettingsDialog::setConditionMinutesText(const std::string& text) {
    // Blocked so that text set while loading does not mark the settings changed.
    const QSignalBlocker blocker(conditionMinutesEdit_);
    conditionMinutesEdit_->setText(QString::fromStdString(text));
}
std::string TaskSettingsDialog::conditionMinutesText() const {
    return conditionMinutesEdit_->text().toStdString();
}

void TaskSettingsDialog::setConditionProgram(const std::string& name) {
    conditionProgramEdit_->setText(QString::fromStdString(name));
}
std::string TaskSettingsDialog::conditionProgram() const {
    // Surrounding blanks are dropped: " ffmpeg " is read as "ffmpeg".
    return conditionProgramEdit_->text().trimmed().toStdString();
}

void TaskSettingsDialog::setConditionThresholdText(const std::string& text) {
    const QSignalBlocker blocker(conditionThresholdEdit_);
    conditionThresholdEdit_->setText(QString::fromStdString(text));
}
std::string TaskSettingsDialog::conditionThresholdText() const {
    return conditionThresholdEdit_->text().toStdString();
}

}  // namespace kelvaro::qt
