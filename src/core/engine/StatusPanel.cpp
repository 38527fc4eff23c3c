// The status panel of TaskEngine: one task laid out in its mode box.
#include "core/engine/TaskEngine.h"
#include "core/time/TimeText.h"

namespace kelvaro {
namespace {

// Builds the caption from the task's name and, for modes 1 to 4, the name at that index of
// kModeNames; mode 0 adds no mode part. The index is not checked here, and ShowTaskStatus returns
// before calling this for modes outside 0..4. Example: mode 2 gives "…[<name> 每周定时 模式]".
std::string panelCaption(const std::string& task, int mode) {
    static const char* const kModeNames[] = {"", "每天定时", "每周定时", "延时定时", "一次性定时"};
    std::string caption = std::string("任务状态显示，当前显示  [") + taskName(task);
    if (mode != 0) caption += std::string(" ") + kModeNames[mode] + " 模式";
    return caption + "]";
}

PanelLabel weekdayLabel(PanelLabel first, int day) {
    // Assumes the seven weekday labels follow each other in the enum starting at the Sunday label:
    // day 1 is first itself, day 7 is first + 6.
    return static_cast<PanelLabel>(static_cast<int>(first) + day - 1);
}

}  // namespace

void TaskEngine::ShowModeBox(int mode) {
    // Modes outside 0..4 are ignored, leaving the box shown before.
    if (mode >= 0 && mode <= 4) view_.showModeBox(mode);
}

void TaskEngine::ShowWeeklyTable(const std::string& task) {
    const WeeklySettings weekly = LoadWeeklySettings(config_, task);
    // Days 1..7 index the 8-entry arrays, so entry 0 is never read.
    for (int day = 1; day <= 7; ++day) {
        // Only a flag of exactly 1 colours the day green; any other value gives silver.
        const Rgb color = weekly.WeekdayFlags[day] == 1 ? colors::kGreen : colors::kSilver;
        view_.setLabelColor(weekdayLabel(PanelLabel::sunlabel, day), color);
        view_.setLabelColor(weekdayLabel(PanelLabel::suntime, day), color);
        view_.setLabel(weekdayLabel(PanelLabel::suntime, day), weekly.WeekdayTimes[day]);
    }
}

// Fills the labels from the current state; only the timer's tick steps or fires a task.
// Whether the task runs is its running flag: a paused task still has RunState 1.
void TaskEngine::ShowTaskStatus(const std::string& task, const std::string& stateWord) {
    // A missing mode reads as 0 and shows the empty box; an out-of-range mode returns before the
    // caption changes.
    const int mode = config_.readInteger(task, "TaskMode", 0);
    if (mode < 0 || mode > 4) return;
    view_.setPanelCaption(panelCaption(task, mode));
    const bool running = state(task).running;
    switch (mode) {
        case 0:
            return ShowModeBox(0);
        case 1:
            ShowModeBox(1);
            view_.setLabel(PanelLabel::MTOwnTime,
                           config_.readString(task, "TaskMode1Time", "00:00:00"));
            view_.setLabel(PanelLabel::MTRunOption, GetActionWord(config_, task));
            refreshPanel();
            // Only a stopped task gets the state word and a zeroed countdown; a running one keeps
            // whatever these labels hold after refreshPanel.
            if (!running) {
                view_.setLabel(PanelLabel::MTLastTime, stateWord);
                for (PanelLabel label : {PanelLabel::MTHour, PanelLabel::MTMin, PanelLabel::MTSec})
                    view_.setLabel(label, "00");
            }
            return;
        case 2:
            ShowModeBox(2);
            ShowWeeklyTable(task);
            // Passing 1 as displayed is what lets ShowTodayMarker move the marker to today's row.
            ShowTodayMarker(config_, clock_, view_, task, 1, weekNowTime_);
            refreshPanel();
            if (!running) {
                view_.setLabel(PanelLabel::MZMin, "00");
                view_.setLabel(PanelLabel::MZSec, "00");
                view_.setLabel(PanelLabel::MZNextTime, stateWord);
                view_.setLabel(PanelLabel::MZLastTime, stateWord);
            }
            return;
        case 3: {
            ShowModeBox(3);
            // Example: 125 seconds left gives minutes 2 and seconds 5, shown as "02" and "05".
            const auto [minutes, seconds] = delayCountdown(task);
            if (running) {
                view_.setLabel(PanelLabel::YSMin, TwoDigits(minutes));
                view_.setLabel(PanelLabel::YSSec, TwoDigits(seconds));
                view_.setLabel(PanelLabel::YSstateFont, "剩余");
                return;
            }
            // A stopped delay shows its stored minutes; a value that does not parse is reported
            // and shown as "00", so the rest of the panel is still filled.
            try {
                view_.setLabel(PanelLabel::YSMin, TwoDigits(readMinutes(task)));
            } catch (const BadStoredValue& bad) {
                report(bad);
                view_.setLabel(PanelLabel::YSMin, "00");
            }
            view_.setLabel(PanelLabel::YSSec, "00");
            view_.setLabel(PanelLabel::YSstateFont, "延时");
            return;
        }
        // Only mode 4 reaches here, since the range was checked above.
        default:
            view_.setLabel(
                PanelLabel::YCnews,
                std::string(taskNumber(task) == 1 ? "任务一模式：一次性 " : "任务二模式：一次性 ") +
                    GetActionWord(config_, task));
            ShowModeBox(4);
            refreshPanel();
            // The date and time default to "0", which FormatTimeText reads as leaving that half
            // out.
            view_.setLabel(
                PanelLabel::YCOwnTime,
                formatOrReport(task, "TaskMode4Date",
                               config_.readString(task, "TaskMode4Date", "0"), "TaskMode4Time",
                               config_.readString(task, "TaskMode4Time", "0")));
            if (!running) {
                view_.setLabel(PanelLabel::YCLastTime, stateWord);
                for (PanelLabel label : {PanelLabel::YCHour, PanelLabel::YCMin, PanelLabel::YCSec})
                    view_.setLabel(label, "00");
            }
            return;
    }
}

}  // namespace kelvaro
