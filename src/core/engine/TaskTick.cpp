// The once-a-second tick of TaskEngine.
#include "core/engine/TaskEngine.h"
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

constexpr DateTime kOneSecond = 1.0 / 86400;

}  // namespace

void TaskEngine::TaskTimerTimer() {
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
}

void TaskEngine::reportMissingFile() {
    view_.setTaskTimerEnabled(false);
    dialog_.look.textColor = colors::kRed;
    dialog_.look.caption = "严重的错误警告";
    dialog_.look.icon = MessageIcon::Stop;
    dialog_.show(
        "程序运行所必须的配置文件发生了一个未知错误，程序即将重启，由此可能造成配置文件的丢失，"
        "请勿尝试更改或删除程序目录下的配置文件。\r\r错误代码：01732");
    program_.quitProgram();
    program_.RestartSelf();
}

void TaskEngine::playSecond(std::int64_t second, bool panelShown) {
    const MomentClock at(second);
    updateModeClocks(at, panelShown);
    for (const std::string* task : {&kTask1, &kTask2}) {
        const TaskState& ticking = state(*task);
        if (ticking.running && second >= ticking.startedSecond)
            tickGuarded(*task, at, second, TickPurpose::Advance, panelShown);
    }
}

void TaskEngine::refreshPanel() {
    const ConfigFile::Moment moment(config_);
    const std::int64_t second = currentSecond();
    const MomentClock at(second);
    updateModeClocks(at, true);
    const std::string& task = taskSection(displayed_);
    if (state(task).running) tickGuarded(task, at, second, TickPurpose::ShowOnly, true);
}

// The panel's clocks run whether the task is started or not.
void TaskEngine::updateModeClocks(const Clock& at, bool panelShown) {
    const DateTime now = at.now();
    for (const std::string* task : {&kTask1, &kTask2}) {
        const int mode = config_.readInteger(*task, "TaskMode", 0);
        if (!panelShown && mode != 2) continue;
        switch (mode) {
            case 1: {
                const std::string time = formatTime(now);
                view_.setLabel(PanelLabel::MTNow,
                               time == "00:00:00" ? formatDate(now) : formatDate(now) + " " + time);
                break;
            }
            case 2:
                weekNowTime_ = timeOf(now);
                break;
            case 4:
                view_.setLabel(PanelLabel::YCNow,
                               *FormatTimeText(formatDate(now), formatTime(now)));
                break;
            default:
                break;
        }
    }
}

// A bad stored value leaves this task's tick out (reported once); the other task goes on.
void TaskEngine::tickGuarded(const std::string& task, const Clock& at, std::int64_t second,
                             TickPurpose purpose, bool panelShown) {
    try {
        TickTask(task, panelShown && displayed_ == taskNumber(task), at, second, purpose);
    } catch (const BadStoredValue& bad) {
        report(bad);
    }
}

void TaskEngine::TickTask(const std::string& task, bool displayed, const Clock& at,
                          std::int64_t second, TickPurpose purpose) {
    const int mode = config_.readInteger(task, "TaskMode", 0);
    if (mode < 1 || mode > 4) return;
    const int lead = readLead(task);
    switch (mode) {
        case 1:
            return tickDaily(task, displayed, at, second, purpose, lead);
        case 2:
            TickWeekly(task, displayed, at, second, purpose, lead);
            return ShowTodayMarker(config_, at, view_, task, displayed ? 1 : 0, weekNowTime_);
        case 3:
            return tickDelay(task, displayed, purpose, lead);
        default:
            return tickOneTime(task, displayed, at, second, purpose, lead);
    }
}

void TaskEngine::tickDaily(const std::string& task, bool displayed, const Clock& at,
                           std::int64_t second, TickPurpose purpose, int lead) {
    const DateTime time = readTime(task, "TaskMode1Time", "0");
    const std::string left = RemainingToTimeOfDay(at, time);
    const HourMinuteSecond hms = splitTimeText(left);
    if (displayed) {
        view_.setLabel(PanelLabel::MTLastTime, *FormatTimeText("0", left));
        view_.setLabel(PanelLabel::MTHour, TwoDigits(hms.hour));
        view_.setLabel(PanelLabel::MTMin, TwoDigits(hms.minute));
        view_.setLabel(PanelLabel::MTSec, TwoDigits(hms.second));
    }
    if (purpose == TickPurpose::ShowOnly) return;
    if (formatTime(time) == formatTime(at.now() + kOneSecond)) serveAction(task, second + 1);
    if (lead == hms.minute && hms.hour == 0 && hms.second == 0)
        serveTip(task, second + 1 + hms.total());
}

void TaskEngine::TickWeekly(const std::string& task, bool displayed, const Clock& at,
                            std::int64_t second, TickPurpose purpose, int lead) {
    const WeekList list = BuildWeekList(config_, at, task);
    const WeeklySlot slot = NextWeeklySlot(config_, at, task, list);
    const HourMinuteSecond hms = splitTimeText(RemainingToTimeOfDay(at, slot.time));
    if (displayed) {
        view_.setLabel(PanelLabel::MZNextTime, slot.label);
        view_.setLabel(PanelLabel::MZLastTime,
                       slot.today
                           ? RemainingToTimeOfDay(at, slot.time)
                           : RemainingToMoment(at, dateOf(at.now()) + slot.dayOffset, slot.time));
        view_.setLabel(PanelLabel::MZMin, TwoDigits(hms.minute));
        view_.setLabel(PanelLabel::MZSec, TwoDigits(hms.second));
    }
    if (purpose == TickPurpose::ShowOnly) return;
    if (weeklyActionDue(task, at)) serveAction(task, second + 1);
    if (slot.today && lead == hms.minute && hms.hour == 0 && hms.second == 0)
        serveTip(task, second + 1 + hms.total());
}

// Due in the last second before a day's time, on the day the next second belongs to, so a
// day set to 00:00:00 fires in the last second of the day before.
bool TaskEngine::weeklyActionDue(const std::string& task, const Clock& at) {
    const DateTime next = at.now() + kOneSecond;
    const int day = dayOfWeek(next);
    if (config_.readInteger(task, weekdayFlagKey(day), 0) != 1) return false;
    return formatTime(readTime(task, weekdayTimeKey(day), "00:00:00")) == formatTime(next);
}

void TaskEngine::tickDelay(const std::string& task, bool displayed, TickPurpose purpose, int lead) {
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
        if (lead == delay.delayMinutes && delay.delaySeconds == 0) actions_.ShowTaskNotice(task);
    }
    if (displayed) {
        view_.setLabel(PanelLabel::YSMin, TwoDigits(delay.delayMinutes));
        view_.setLabel(PanelLabel::YSSec, TwoDigits(delay.delaySeconds));
        view_.setLabel(PanelLabel::YSstateFont, "剩余");
    }
}

void TaskEngine::tickOneTime(const std::string& task, bool displayed, const Clock& at,
                             std::int64_t second, TickPurpose purpose, int lead) {
    const DateTime moment = readOneTimeMoment(task);
    if (toMilliseconds(at.now()) >= toMilliseconds(moment)) {
        if (purpose == TickPurpose::ShowOnly) return;
        stopButtonClick(task);
        return actions_.ExecuteTaskAction(task);
    }
    const DateTime time = timeOf(moment);
    const std::string left = RemainingToMoment(at, dateOf(moment), time);
    if (purpose == TickPurpose::Advance && left == "00:" + TwoDigits(lead) + ":00")
        serveTip(task, second + 1 + lead * 60);
    const HourMinuteSecond hms = splitTimeText(RemainingToTimeOfDay(at, time));
    if (displayed) {
        view_.setLabel(PanelLabel::YCLastTime, left);
        view_.setLabel(PanelLabel::YCHour, TwoDigits(hms.hour));
        view_.setLabel(PanelLabel::YCMin, TwoDigits(hms.minute));
        view_.setLabel(PanelLabel::YCSec, TwoDigits(hms.second));
    }
}

// A moment is served once, however often its second comes round (a repeated hour when
// daylight saving ends, a clock set back).
void TaskEngine::serveAction(const std::string& task, std::int64_t moment) {
    if (state(task).actionServed == moment) return;
    state(task).actionServed = moment;
    actions_.ExecuteTaskAction(task);
}

void TaskEngine::serveTip(const std::string& task, std::int64_t moment) {
    if (state(task).tipServed == moment) return;
    state(task).tipServed = moment;
    actions_.ShowTaskNotice(task);
}

}  // namespace kelvaro
