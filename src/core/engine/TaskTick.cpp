// The once-a-second tick of TaskEngine: it asks DueMoments when a task is due and compares
// those moments with the second it plays.
#include "core/engine/TaskEngine.h"

#include <algorithm>

#include "core/time/TimeText.h"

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
    std::int64_t first = second;
    if (lastSecond_) {
        if (second == *lastSecond_) return;  // this second has had its tick
        const std::int64_t gap = second - *lastSecond_;
        if (gap > 1 && gap <= kLongestCatchUpSeconds + 1) first = *lastSecond_ + 1;
    }
    lastSecond_ = second;
    // A hidden window is not drawn: its panel is filled when it comes back.
    const bool panelShown = view_.isShowing();
    for (std::int64_t each = first; each <= second; ++each) playSecond(each, panelShown);
    // A file that could not be read or was cut is told once; the tasks go on meanwhile.
    for (const std::string& notice : config_.notices()) view_.showWarning(notice);
}

void TaskEngine::reportMissingFile() {
    view_.setTaskTimerEnabled(false);
    dialog_.look.textColor = colors::kRed;
    dialog_.look.caption = "严重的错误警告";
    dialog_.look.icon = MessageIcon::Stop;
    dialog_.show(
        "程序运行所必须的配置文件发生了一个未知错误，程序即将重启，由此可能造成配置文件的丢失，"
        "请勿尝试更改或删除程序目录下的配置文件。\r\r错误代码：01732");
    // A quit asked for while the box was open is the user's last word: no restart.
    if (program_.isQuitting()) return;
    program_.quitProgram();
    program_.RestartSelf();
}

void TaskEngine::playSecond(std::int64_t second, bool panelShown) {
    const MomentClock at(second);
    updateModeClocks(at, panelShown);
    shownLeft_.clear();
    for (TaskId task : kTaskIds) {
        const TaskState& ticking = state(task);
        if (ticking.running && second >= ticking.startedSecond)
            tickGuarded(task, at, second, TickPurpose::Advance, panelShown);
    }
}

void TaskEngine::refreshPanel() {
    const ConfigFile::Moment moment(config_);
    const std::int64_t second = currentSecond();
    const MomentClock at(second);
    updateModeClocks(at, true);
    shownLeft_.clear();
    const TaskId task = taskFromNumber(displayed_);
    if (state(task).running) tickGuarded(task, at, second, TickPurpose::ShowOnly, true);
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

// A bad stored value leaves this task's tick out (reported once); the other task goes on.
void TaskEngine::tickGuarded(TaskId task, const Clock& at, std::int64_t second,
                             TickPurpose purpose, bool panelShown) {
    try {
        const Showing showing = displayed_ != taskNumber(task) ? Showing::Nothing
                                : panelShown                    ? Showing::Panel
                                                                : Showing::TimeLeft;
        TickTask(task, showing, at, second, purpose);
    } catch (const BadStoredValue& bad) {
        values_.report(bad);
    }
}

void TaskEngine::TickTask(TaskId task, Showing showing, const Clock& at, std::int64_t second,
                          TickPurpose purpose) {
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    if (mode == TaskMode::None || mode == TaskMode::Other) return;
    const int lead = values_.lead(task);
    values_.actionCode(task);  // an action that does not read must not come due
    // A delay counts the whole seconds after the one it was started in, so it runs out at
    // the same tick wherever in that second it was started.
    if (mode == TaskMode::Delay)
        return tickDelay(task, showing,
                         second > state(task).startedSecond ? purpose : TickPurpose::ShowOnly,
                         lead);
    const bool displayed = showing == Showing::Panel;
    if (showing != Showing::Nothing) {
        if (mode == TaskMode::Daily) showDaily(task, at, displayed);
        if (mode == TaskMode::Weekly) showWeekly(task, at, displayed);
        if (mode == TaskMode::OneTime) showOneTime(task, at, displayed);
    }
    if (purpose == TickPurpose::Advance)
        serveDue(task, mode, dueMoments(task, mode, lead, second + 1), second);
    if (mode == TaskMode::Weekly)
        ShowTodayMarker(config_, at, view_, task, displayed ? 1 : 0, weekNowTime_);
}

DueMoments TaskEngine::dueMoments(TaskId task, TaskMode mode, int lead, std::int64_t from) {
    switch (mode) {
        case TaskMode::Daily:
            return dailyMoments(wallSecond(values_.time(task, keys::TaskMode1Time)), lead, from);
        case TaskMode::Weekly:
            return weeklyMoments(
                [&](int day) -> std::optional<std::int64_t> {
                    const Weekday& keys = weekdayOf(day);
                    if (config_.read(task, keys::weekdayOn(keys.flagKey)) != 1) return {};
                    return wallSecond(values_.time(task, keys::weekdayTime(keys.timeKey)));
                },
                lead, from);
        default:
            return oneTimeMoments(wallSecond(values_.oneTimeMoment(task)), lead);
    }
}

// Asks what the tick of this second asks, so a report of the moment cannot differ from the
// firing.
std::optional<std::int64_t> TaskEngine::nextActionSecond(TaskId task) {
    if (!state(task).running) return std::nullopt;
    const ConfigFile::Moment moment(config_);
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    if (!isSetMode(mode)) return std::nullopt;
    const std::int64_t second = currentSecond();
    try {
        const int lead = values_.lead(task);
        if (mode != TaskMode::Delay) return dueMoments(task, mode, lead, second + 1).action;
        const auto [minutes, seconds] = delayCountdown(task);
        // A stored delay may be billions of minutes: their seconds do not fit an int.
        return countdownSecond(task, second) + std::int64_t{minutes} * 60 + seconds;
    } catch (const BadStoredValue&) {
        return std::nullopt;  // the tick reports it
    }
}

// The last second a delay's countdown has counted: the last one played while the next tick
// carries on from it, else (no tick yet, a clock set back, a gap too long to replay) the one
// before this, as the next tick plays only its own; never before the second it started in.
std::int64_t TaskEngine::countdownSecond(TaskId task, std::int64_t now) const {
    const bool carriesOn =
        lastSecond_ && *lastSecond_ <= now && now - *lastSecond_ <= kLongestCatchUpSeconds + 1;
    return std::max(carriesOn ? *lastSecond_ : now - 1, state(task).startedSecond);
}

// Every moment is served in the tick of the second before it, but for the one-time action,
// which is served in its own second or late.
void TaskEngine::serveDue(TaskId task, TaskMode mode, const DueMoments& due,
                          std::int64_t second) {
    if (mode == TaskMode::OneTime) {
        if (due.action && second >= *due.action) {
            stopButtonClick(task);
            return actions_.ExecuteTaskAction(task);
        }
    } else if (due.action == second + 1) {
        serveAction(task, *due.action);
    }
    if (due.tip == second + 1) serveTip(task, *due.tip);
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

// A delay counts the timer's ticks, not the clock: a clock set forward or back does not
// shorten or stretch it.
void TaskEngine::tickDelay(TaskId task, Showing showing, TickPurpose purpose, int lead) {
    TaskState& delay = state(task);
    if (purpose == TickPurpose::Advance) {
        if (--delay.delaySeconds < 0) {
            delay.delaySeconds = 59;
            --delay.delayMinutes;
        }
        if (delay.delayMinutes == 0 && delay.delaySeconds == 0) {
            stopButtonClick(task);
            return actions_.ExecuteTaskAction(task);
        }
        if (lead == delay.delayMinutes && delay.delaySeconds == 0)
            actions_.ShowTaskNotice(task);
    }
    if (showing == Showing::Nothing) return;
    shownLeft_ = TwoDigits(delay.delayMinutes / 60) + ":" + TwoDigits(delay.delayMinutes % 60) +
                 ":" + TwoDigits(delay.delaySeconds);
    if (showing == Showing::Panel) {
        view_.setLabel(PanelLabel::DelayMinutes, TwoDigits(delay.delayMinutes));
        view_.setLabel(PanelLabel::DelaySeconds, TwoDigits(delay.delaySeconds));
        view_.setLabel(PanelLabel::DelayState, "剩余");
    }
}

// A moment is served once, however often its second comes round (a repeated hour when
// daylight saving ends, a clock set back).
void TaskEngine::serveAction(TaskId task, std::int64_t moment) {
    if (state(task).actionServed == moment) return;
    state(task).actionServed = moment;
    actions_.ExecuteTaskAction(task);
}

void TaskEngine::serveTip(TaskId task, std::int64_t moment) {
    if (state(task).tipServed == moment) return;
    state(task).tipServed = moment;
    actions_.ShowTaskNotice(task);
}

}  // namespace kelvaro
