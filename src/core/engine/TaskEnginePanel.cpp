// The status panel of TaskEngine: one task laid out in its mode box.
#include "core/engine/TaskEngine.h"
#include "core/time/TimeText.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// A task with no mode gets a caption naming only the task; any other mode adds the mode's name in
// brackets.
std::string panelCaption(TaskId task, TaskMode mode) {
    if (mode == TaskMode::None) return trf("任务状态显示，当前显示  [%1]", {taskName(task)});
    return trf("任务状态显示，当前显示  [%1 %2 模式]", {taskName(task), taskModeName(mode)});
}

// Counts on the seven weekday labels being consecutive enum values from Sunday on: day 1 gives
// `first` itself and day 7 gives `first` plus 6.
PanelLabel weekdayLabel(PanelLabel first, int day) {
    return static_cast<PanelLabel>(static_cast<int>(first) + day - 1);
}

}  // namespace

// The Moment is held across the read, as the tick and refreshPanel hold it across theirs.
std::string TaskEngine::shownActionWord() const {
    const ConfigFile::Moment moment(config_);
    return NamedActionWord(config_, taskFromNumber(displayed_));
}

void TaskEngine::ShowModeBox(TaskMode mode) {
    if (mode != TaskMode::Other) view_.showModeBox(taskModeCode(mode));
}

void TaskEngine::ShowWeeklyTable(TaskId task) {
    const WeeklySettings weekly = LoadWeeklySettings(config_, task);
    // Days run 1 to 7, so WeekdayFlags and WeekdayTimes are read from index 1. A flag of exactly 1
    // makes the day's name and time green; any other value makes them silver.
    for (int day = 1; day <= 7; ++day) {
        const Rgb color = weekly.WeekdayFlags[day] == 1 ? colors::kGreen : colors::kSilver;
        view_.setLabelColor(weekdayLabel(PanelLabel::sunlabel, day), color);
        view_.setLabelColor(weekdayLabel(PanelLabel::suntime, day), color);
        view_.setLabel(weekdayLabel(PanelLabel::suntime, day), weekly.WeekdayTimes[day]);
    }
}

// Fills the labels from the current state; only the timer's tick steps or fires a task.
// Whether the task runs is its running flag: a paused task still has RunState 1.
void TaskEngine::ShowTaskStatus(TaskId task) {
    // A mode code that maps to Other leaves the whole panel as it was, the caption included.
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    if (mode == TaskMode::Other) return;
    view_.setPanelCaption(panelCaption(task, mode));
    ShowModeBox(mode);
    switch (mode) {
        case TaskMode::Daily:
            view_.setLabel(PanelLabel::DailyTime, config_.read(task, keys::TaskMode1TimeShown));
            view_.setLabel(PanelLabel::DailyAction, GetActionWord(config_, task));
            break;
        case TaskMode::Weekly:
            ShowWeeklyTable(task);
            ShowTodayMarker(config_, clock_, view_, task, 1, weekNowTime_);
            break;
        case TaskMode::Condition:
            view_.setLabel(PanelLabel::ConditionSummary,
                           trf("%1模式：条件 %2", {taskName(task), GetActionWord(config_, task)}));
            // When the stored condition does not read, it is reported and the name label keeps its
            // earlier text; the summary above is already set.
            try {
                view_.setLabel(PanelLabel::ConditionName, conditionName(values_.condition(task)));
            } catch (const BadStoredValue& bad) {
                values_.report(bad);
            }
            break;
        case TaskMode::OneTime:
            view_.setLabel(PanelLabel::OnceSummary,
                           trf("%1模式：一次性 %2", {taskName(task), GetActionWord(config_, task)}));
            break;
        default:
            break;
    }
    // A delay task returns here because its box is drawn by showDelayBox whether it runs or not. A
    // task with no mode has no countdown to fill.
    if (mode == TaskMode::Delay) return showDelayBox(task);
    if (mode == TaskMode::None) return;
    // refreshPanel redraws the clocks and draws the time left only for the displayed task, and
    // only while it runs.
    refreshPanel();
    if (mode == TaskMode::OneTime)
        view_.setLabel(PanelLabel::OnceTime,
                       values_.formatOrReport(task, keys::TaskMode4Date.key,
                                      config_.read(task, keys::TaskMode4Date),
                                      keys::TaskMode4Time.key,
                                      config_.read(task, keys::TaskMode4Time)));
    // This comes after refreshPanel, so a task that is not running ends with its state word and
    // zeros rather than a stale countdown.
    if (!state(task).running) drawStoppedLabels(mode, stateWord(task));
}

void TaskEngine::showDelayBox(TaskId task) {
    // The countdown is read before the running check but is used only when the task runs.
    const auto [minutes, seconds] = delayCountdown(task);
    if (state(task).running) {
        view_.setLabel(PanelLabel::DelayMinutes, TwoDigits(minutes));
        view_.setLabel(PanelLabel::DelaySeconds, TwoDigits(seconds));
        view_.setLabel(PanelLabel::DelayState, tr("剩余"));
        return;
    }
    // A delay that is not running shows its stored minutes and zero seconds. If the stored minutes
    // do not read, the value is reported and "00" is shown instead.
    try {
        view_.setLabel(PanelLabel::DelayMinutes, TwoDigits(values_.delayMinutes(task)));
    } catch (const BadStoredValue& bad) {
        values_.report(bad);
        view_.setLabel(PanelLabel::DelayMinutes, "00");
    }
    view_.setLabel(PanelLabel::DelaySeconds, "00");
    view_.setLabel(PanelLabel::DelayState, tr("延时"));
}

// The countdown of a task that is not running: its state word and zeros.
void TaskEngine::drawStoppedLabels(TaskMode mode, const std::string& word) {
    const auto zeros = [this](std::initializer_list<PanelLabel> labels) {
        for (PanelLabel label : labels) view_.setLabel(label, "00");
    };
    switch (mode) {
        case TaskMode::Daily:
            view_.setLabel(PanelLabel::DailyTimeLeft, word);
            return zeros({PanelLabel::DailyHours, PanelLabel::DailyMinutes, PanelLabel::DailySeconds});
        // A weekly task gets the word in both its next-time and time-left labels, and only its
        // minutes and seconds are zeroed.
        case TaskMode::Weekly:
            zeros({PanelLabel::WeeklyMinutes, PanelLabel::WeeklySeconds});
            view_.setLabel(PanelLabel::WeeklyNextTime, word);
            return view_.setLabel(PanelLabel::WeeklyTimeLeft, word);
        case TaskMode::OneTime:
            view_.setLabel(PanelLabel::OnceTimeLeft, word);
            return zeros({PanelLabel::OnceHours, PanelLabel::OnceMinutes, PanelLabel::OnceSeconds});
        // The condition box draws its own stopped state.
        case TaskMode::Condition:
            return showStoppedCondition(word);
        default:
            return;
    }
}

}  // namespace kelvaro
