// The tick of TaskEngine: it serves what came due since the last tick and shows the time
// left. When a task is due is worked out in TaskDue.cpp.
#include <algorithm>
#include <iterator>

#include "core/engine/TaskEngine.h"

#include <algorithm>

#include "core/time/TimeText.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// One wall-clock second as the tick sees it: its middle, so that every reading inside
// the second gives the same texts however late the timer came.
class MomentClock : public Clock {
public:
    explicit MomentClock(std::int64_t second) : now_(fromMilliseconds(second * 1000 + 500)) {}
    DateTime now() const override { return now_; }

private:
    DateTime now_;
};

}  // namespace

void TaskEngine::tick() {
    if (program_.isQuitting()) return;
    const ConfigFile::Moment moment(config_);
    if (!config_.exists()) return reportMissingFile();
    const std::int64_t second = currentSecond();
    if (lastSecond_ == second) return;  // this second has had its tick
    // The seconds since the last tick, at most a minute back; after the clock was set back
    // only this one, and a task started "later" counts from it.
    std::int64_t first = second;
    if (lastSecond_ && *lastSecond_ < second)
        first = std::max(*lastSecond_ + 1, second - kLongestCatchUpSeconds);
    if (lastSecond_ && second < *lastSecond_)
        for (TaskState& each : states_) each.startedSecond = std::min(each.startedSecond, second);
    lastSecond_ = second;
    const bool panelShown = view_.isShowing();
    const MomentClock at(second);
    updateModeClocks(at, panelShown);
    std::vector<DueEvent> due;
    for (TaskId task : kTaskIds) {
        if (!state(task).running) continue;
        try {
            std::ranges::move(dueEvents(task, first, second), std::back_inserter(due));
        } catch (const BadStoredValue& bad) {
            values_.report(bad);
        }
    }
    // In the order the seconds came, task 1 before task 2 within one.
    std::ranges::stable_sort(due, {}, &DueEvent::second);
    for (const DueEvent& event : due)
        if (state(event.task).running) serve(event);
    shownLeft_.clear();
    shownSecond_ = second;
    for (TaskId task : kTaskIds)
        if (state(task).running) showGuarded(task, at, panelShown);
    // A file that could not be read or was cut is told once; the tasks go on meanwhile.
    for (const std::string& notice : config_.notices()) view_.showWarning(notice);
}

void TaskEngine::reportMissingFile() {
    timerEnabled_ = false;
    view_.stopTaskTimer();
    dialog_.look.textColor = colors::kRed;
    dialog_.look.caption = tr("严重的错误警告");
    dialog_.look.icon = MessageIcon::Stop;
    dialog_.show(
        tr("程序运行所必须的配置文件发生了一个未知错误，程序即将重启，由此可能造成配置文件的丢失，"
        "请勿尝试更改或删除程序目录下的配置文件。\r\r错误代码：01732"));
    // A quit asked for while the box was open is the user's last word: no restart.
    if (program_.isQuitting()) return;
    program_.quitProgram();
    program_.RestartSelf();
}

void TaskEngine::refreshPanel() {
    const ConfigFile::Moment moment(config_);
    const std::int64_t second = currentSecond();
    const MomentClock at(second);
    updateModeClocks(at, true);
    shownLeft_.clear();
    shownSecond_ = second;
    const TaskId task = taskFromNumber(displayed_);
    if (state(task).running) showGuarded(task, at, true);
}

// The panel's clocks run whether the task is started or not.
void TaskEngine::updateModeClocks(const Clock& at, bool panelShown) {
    const DateTime now = at.now();
    for (TaskId task : kTaskIds) {
        const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
        if (!panelShown && mode != TaskMode::Weekly) continue;
        switch (mode) {
            case TaskMode::Daily: {
                const std::string time = formatTime(now);
                view_.setLabel(PanelLabel::DailyNow,
                               time == "00:00:00" ? formatDate(now) : formatDate(now) + " " + time);
                break;
            }
            case TaskMode::Weekly:
                weekNowTime_ = timeOf(now);
                break;
            case TaskMode::OneTime:
                view_.setLabel(PanelLabel::OnceNow,
                               *FormatTimeText(formatDate(now), formatTime(now)));
                break;
            default:
                break;
        }
    }
}

// A notice is shown at most once per moment, and not when more than a minute late; a daily
// or weekly action runs once per moment (a repeated hour when daylight saving ends, a clock
// set back). A one-time or delay task is stopped before its action.
void TaskEngine::serve(const DueEvent& event) {
    TaskState& task = state(event.task);
    switch (event.kind) {
        case DueEvent::Kind::Tip:
            if (task.tipServed == event.moment) return;
            task.tipServed = event.moment;
            if (*lastSecond_ - event.second <= kLongestCatchUpSeconds)
                actions_.ShowTaskNotice(event.task);
            return;
        case DueEvent::Kind::Action:
            if (task.actionServed == event.moment) return;
            task.actionServed = event.moment;
            return actions_.ExecuteTaskAction(event.task);
        case DueEvent::Kind::OneTimeAction:
        case DueEvent::Kind::DelayAction:
            return serveLateAction(event);
    }
}

// A power action long after its moment would end the user's new work: it is told as missed.
// A reminder or a run list still runs, once.
void TaskEngine::serveLateAction(const DueEvent& event) {
    const std::int64_t late = *lastSecond_ - event.second;
    const bool missed = late > kLongestCatchUpSeconds &&
                        isPowerAction(taskActionFromCode(config_.read(event.task, keys::RunOption)));
    const std::string moment =
        event.kind == DueEvent::Kind::OneTimeAction
            ? config_.read(event.task, keys::TaskMode4Date) + " " +
                  config_.read(event.task, keys::TaskMode4Time)
            : formatDateTime(fromMilliseconds(event.second * 1000));
    stopButtonClick(event.task);
    if (!missed) return actions_.ExecuteTaskAction(event.task);
    view_.showWarning(trf("%1：%2（%3）因计算机睡眠或时间调整而错过，没有执行。",
                          {taskName(event.task), GetActionWord(config_, event.task), moment}));
}

// A bad stored value leaves this task's panel out (reported once); the other task goes on.
void TaskEngine::showGuarded(TaskId task, const Clock& at, bool panelShown) {
    try {
        const Showing showing = displayed_ != taskNumber(task) ? Showing::Nothing
                                : panelShown                    ? Showing::Panel
                                                                : Showing::TimeLeft;
        showTask(task, showing, at);
    } catch (const BadStoredValue& bad) {
        values_.report(bad);
    }
}

void TaskEngine::showTask(TaskId task, Showing showing, const Clock& at) {
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    const bool displayed = showing == Showing::Panel;
    const bool timeLeft = showing != Showing::Nothing;
    switch (mode) {
        case TaskMode::Daily:
            if (timeLeft) showDaily(task, at, displayed);
            return;
        case TaskMode::Weekly:
            if (timeLeft) showWeekly(task, at, displayed);
            return ShowTodayMarker(config_, at, view_, task, displayed ? 1 : 0, weekNowTime_);
        case TaskMode::OneTime:
            if (timeLeft) showOneTime(task, at, displayed);
            return;
        case TaskMode::Delay:
            return showDelay(task, showing);
        case TaskMode::Condition:
            return showCondition(task, showing);
        default:
            return;
    }
}

void TaskEngine::showDaily(TaskId task, const Clock& at, bool labels) {
    const DateTime time = values_.time(task, keys::TaskMode1Time);
    const std::string left = RemainingToTimeOfDay(at, time);
    shownLeft_ = left;
    if (!labels) return;
    const HourMinuteSecond hms = splitTimeText(left);
    view_.setLabel(PanelLabel::DailyTimeLeft, *FormatTimeText("0", left));
    view_.setLabel(PanelLabel::DailyHours, TwoDigits(hms.hour));
    view_.setLabel(PanelLabel::DailyMinutes, TwoDigits(hms.minute));
    view_.setLabel(PanelLabel::DailySeconds, TwoDigits(hms.second));
}

void TaskEngine::showWeekly(TaskId task, const Clock& at, bool labels) {
    const WeekList list = BuildWeekList(config_, at, task);
    const WeeklySlot slot = NextWeeklySlot(config_, at, task, list);
    shownLeft_ = slot.today
                     ? RemainingToTimeOfDay(at, slot.time)
                     : RemainingToMoment(at, dateOf(at.now()) + slot.dayOffset, slot.time);
    if (!labels) return;
    const HourMinuteSecond hms = splitTimeText(RemainingToTimeOfDay(at, slot.time));
    view_.setLabel(PanelLabel::WeeklyNextTime, slot.label);
    view_.setLabel(PanelLabel::WeeklyTimeLeft, shownLeft_);
    view_.setLabel(PanelLabel::WeeklyMinutes, TwoDigits(hms.minute));
    view_.setLabel(PanelLabel::WeeklySeconds, TwoDigits(hms.second));
}

void TaskEngine::showOneTime(TaskId task, const Clock& at, bool labels) {
    const DateTime moment = values_.oneTimeMoment(task);
    if (toMilliseconds(at.now()) >= toMilliseconds(moment)) return;
    const DateTime time = timeOf(moment);
    shownLeft_ = RemainingToMoment(at, dateOf(moment), time);
    if (!labels) return;
    const HourMinuteSecond hms = splitTimeText(RemainingToTimeOfDay(at, time));
    view_.setLabel(PanelLabel::OnceTimeLeft, shownLeft_);
    view_.setLabel(PanelLabel::OnceHours, TwoDigits(hms.hour));
    view_.setLabel(PanelLabel::OnceMinutes, TwoDigits(hms.minute));
    view_.setLabel(PanelLabel::OnceSeconds, TwoDigits(hms.second));
}

void TaskEngine::showDelay(TaskId task, Showing showing) {
    if (showing == Showing::Nothing) return;
    const auto [minutes, seconds] = delayCountdown(task);
    shownLeft_ = TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60) + ":" + TwoDigits(seconds);
    if (showing == Showing::Panel) {
        view_.setLabel(PanelLabel::DelayMinutes, TwoDigits(minutes));
        view_.setLabel(PanelLabel::DelaySeconds, TwoDigits(seconds));
        view_.setLabel(PanelLabel::DelayState, tr("剩余"));
    }
}

}  // namespace kelvaro
