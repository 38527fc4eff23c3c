#pragma once
// TaskSettingsDialog, the task settings dialog: controls and layout; every decision is TaskSettings'.
#include <QDialog>
#include <QSpinBox>
#include <array>
#include <functional>

#include "core/settings/TaskSettings.h"

class QAbstractButton;
class QButtonGroup;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QTimeEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kelvaro::qt {

class RunListWindow;

// A spin box whose text can be set as it stands: the stored minutes go in unchanged, and
// the range is enforced only when the box loses focus, a number outside it becoming the
// nearest bound.
class MinuteSpinBox : public QSpinBox {
    Q_OBJECT
public:
    MinuteSpinBox(int maximum, QWidget* parent);
    void setText(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;

signals:
    // Every change of the text, also one that leaves the number as it was ("05" over "5")
    // or is no number yet (an empty box); textChanged tells only of a new number.
    void editTextChanged(const QString& text);
};

class TaskSettingsDialog : public QDialog, public TaskSettingsView {
    Q_OBJECT
public:
    TaskSettingsDialog(ConfigFile& config, const Clock& clock, ProgramState& state, TaskControl& tasks,
           MessageView& errorView, QWidget* mainWindow);

    // Task1SetButtonClick / Task2SetButtonClick: select, name the section, show modally.
    void openForTask(int task) { logic_.openForTask(task); }
    // Opened by openRunList; the provider builds it the first time it is asked for.
    void setRunListWindow(std::function<RunListWindow&()> runList) { runList_ = std::move(runList); }
    TaskSettings& logic() { return logic_; }

    void showModal(const std::string& title) override;
    void closeDialog() override { accept(); }
    void setApplyEnabled(bool enabled) override;
    void showPage(int page) override;
    bool isPageButtonHidden(int page) const override;
    void checkMode(TaskMode mode) override;
    TaskMode checkedMode() const override;
    void showModeFrame(TaskMode mode) override;
    void setDailyTime(DateTime time) override;
    DateTime dailyTime() const override;
    void setDayChecked(int day, bool checked) override;
    bool isDayChecked(int day) const override;
    void setDayTime(int day, DateTime time) override;
    DateTime dayTime(int day) const override;
    void setDelayText(const std::string& text) override;
    std::string delayText() const override;
    void setSaveStateChecked(bool checked) override;
    bool isSaveStateChecked() const override;
    void setOnceDate(DateTime date) override;
    DateTime onceDate() const override;
    void setOnceTime(DateTime time) override;
    DateTime onceTime() const override;
    void setConditionKind(ConditionKind kind) override;
    ConditionKind conditionKind() const override;
    void showConditionKind(ConditionKind kind) override;
    void setConditionMinutesText(const std::string& text) override;
    std::string conditionMinutesText() const override;
    void setConditionProgram(const std::string& name) override;
    std::string conditionProgram() const override;
    void setConditionThresholdText(const std::string& text) override;
    std::string conditionThresholdText() const override;
    void checkAction(TaskAction action) override;
    TaskAction checkedAction() const override;
    void checkCloseMode(int mode) override;
    int checkedCloseMode() const override;
    void setCloseModeEnabled(bool enabled) override;
    void setCloseModeFrameEnabled(bool enabled) override;
    void setActionAvailable(int action, bool available, const std::string& hint) override;
    void setMemoLines(const std::vector<std::string>& lines) override;
    std::vector<std::string> memoLines() const override;
    void checkMessageOption(int option) override;
    int checkedMessageOption() const override;
    void setTipText(const std::string& text) override;
    std::string tipText() const override;
    void setPreviewText(const std::string& text) override;

    // Escape and the close box: as "取消".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool opensRunList(const QEvent& event);
    struct PageButtons {
        QPushButton* clickable;
        QPushButton* pressed;
        QWidget* panel;
    };
    QWidget* buildPageColumn();
    QWidget* buildPagesArea();
    QWidget* buildModePage();
    QWidget* buildModeFrames();
    QWidget* buildWeeklyFrame();
    void fillDailyFrame(QWidget* frame);
    void fillDelayFrame(QWidget* frame);
    void fillOneTimeFrame(QWidget* frame);
    void fillConditionFrame(QWidget* frame);
    void connectConditionHandlers();
    QWidget* buildActionPage();
    QWidget* buildTipPage();
    QWidget* buildBottomRow();
    QTimeEdit* makeTimeEdit(const QString& name, const QString& accessibleName);
    void connectChangeHandlers();
    void ownMessageEdited();
    void openRunList();

    TaskSettings logic_;
    std::function<RunListWindow&()> runList_;
    std::array<PageButtons, 3> pages_{};
    QButtonGroup* modes_;
    std::array<QWidget*, 5> frames_{};
    QTimeEdit* dailyTimeEdit_;
    std::array<QCheckBox*, 7> dayBoxes_{};
    std::array<QTimeEdit*, 7> dayTimes_{};
    MinuteSpinBox* delayMinutesEdit_;
    QCheckBox* savStateCheckBox_;
    QDateEdit* onceDateEdit_;
    QTimeEdit* onceTimeEdit_;
    QComboBox* conditionKindBox_;
    MinuteSpinBox* conditionMinutesEdit_;
    QLabel* conditionMinutesLabel_;
    QWidget* conditionProgramLine_;
    QLineEdit* conditionProgramEdit_;
    QWidget* conditionThresholdLine_;
    MinuteSpinBox* conditionThresholdEdit_;
    QLabel* conditionUnitLabel_;
    QButtonGroup* actions_;
    QButtonGroup* closeModes_;
    QWidget* actionPanel_;
    QAbstractButton* runexe_;
    QWidget* closeFrame_;
    QPlainTextEdit* memo_;
    QButtonGroup* messageOptions_;
    MinuteSpinBox* tipTimeEdit_;
    QLabel* preview_;
    QPushButton* applyButton_;
};

}  // namespace kelvaro::qt
