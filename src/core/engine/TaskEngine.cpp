/*
 * Starts, stops, pauses and restores the two tasks, and keeps the main window's buttons, status
 * lines and task switch in step with them. Each task's runtime state lives in states_, indexed by
 * task number minus one. A start reads the stored mode and first reads the values the tick will
 * need, so a value that does not parse throws before anything is marked started; it is then
 * reported and the task is stopped without touching RunState. Status lines come from one
 * translatable sentence per mode. RestoreTaskState replays the stored RunState at start-up through
 * the same button handlers a user would press.
 */
#include "core/engine/TaskEngine.h"

#include <algorithm>

#include "core/time/TimeText.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// A task's state where it stands alone or opens a status line.
constexpr const char* kStateContext = "task state";
// These are only marked for translation under the "task state" context; stateWord and startedWord
// translate them through trc with kStateContext, so the two context strings must stay equal.
const char* const kStarted = NC_("task state", "已启动");
const char* const kStopped = NC_("task state", "未启动");
const char* const kPaused = NC_("task state", "已暂停");

// One sentence for each mode, so that a translation may order its parts. `when` is the
// time, the minutes or the moment the mode names (none for a weekly task).
std::string statusLine(TaskMode mode, std::string_view state, std::string_view when,
                       std::string_view action) {
    // The weekly sentence has no place for `when`, so whatever is passed there is dropped; the
    // default case serves the one-time mode and any other mode a caller passes.
    switch (mode) {
        case TaskMode::Daily:
            return trf(" 状态：%1，每天的 %2 %3", {state, when, action});
        case TaskMode::Weekly:
            return trf(" 状态：%1，每周的工作日（自定义）%2", {state, action});
        case TaskMode::Delay:
            return trf(" 状态：%1，延时 %2 分钟后%3", {state, when, action});
        default:
            return trf(" 状态：%1，%2 %3", {state, when, action});
    }
}

}  // namespace

TaskEngine::TaskEngine(ConfigFile& config, Clock& clock, const AwakeClock& awake, MainView& view,
                       MessageDialog& dialog, TaskActions& actions, ProgramControl& program)
    : config_(config),
      clock_(clock),
      awake_(awake),
      view_(view),
      dialog_(dialog),
      actions_(actions),
      program_(program),
      values_(config, view) {}

TaskEngine::TaskState& TaskEngine::state(TaskId task) {
    // Task number 1 maps to index 0, number 2 to index 1.
    return states_[taskNumber(task) - 1];
}

const TaskEngine::TaskState& TaskEngine::state(TaskId task) const {
    return states_[taskNumber(task) - 1];
}

std::pair<int, int> TaskEngine::delayCountdown(TaskId task) const {
    // Example: 125 seconds left gives {2, 5}, shown as "02" and "05".
    const auto left = static_cast<int>(delayLeft(task));
    return {left / 60, left % 60};
}

// Seconds left of a delay as the tick of the current second shows them.
std::int64_t TaskEngine::delayLeft(TaskId task) const {
    // A stopped task shows the value StopTask froze, so the panel keeps the countdown where it
    // stopped.
    if (!state(task).running) return state(task).delayLeftWhenStopped;
    const DelayCount& delay = state(task).delay;
    // Clamped at 0 once the awake count has passed the total, so a late tick never shows a
    // negative count.
    return std::max<std::int64_t>(0, delay.totalSeconds - countedSeconds(delay, awake_.awakeMs()));
}

std::int64_t TaskEngine::currentSecond() const {
    // Truncates to whole wall-clock seconds: 1999 ms gives second 1.
    return toMilliseconds(clock_.now()) / 1000;
}

// ---- The task switch ----

void TaskEngine::taskSwitchChosen(TaskId task) {
    displayed_ = taskNumber(task);
    if (view_.isShowing()) view_.clearFocus();
    ShowTaskStatus(task);
}

void TaskEngine::selectTaskSwitch(int task) {
    // Returns when the task is already shown, so it does not redraw; statusLineClicked then calls
    // taskSwitchChosen itself, so a click on a status line always redraws.
    if (displayed_ == task) return;
    selectAndShow(taskFromNumber(task));
}

void TaskEngine::selectAndShow(TaskId task) {
    displayed_ = taskNumber(task);
    view_.checkTaskRadio(displayed_);
    taskSwitchChosen(task);
}

void TaskEngine::statusLineClicked(TaskId task) {
    selectTaskSwitch(taskNumber(task));
    taskSwitchChosen(task);
}

// ---- Start ----

void TaskEngine::startButtonClick(TaskId task) {
    // The buttons are set to running before the start, so each refusal path (setButtons(false) or
    // stopButtonClick) is what sets them back.
    setButtons(task, true);
    StartTask(task);
    selectAndShow(task);
}

void TaskEngine::StartTask(TaskId task) {
    // Earlier reports for this task are forgotten, so a value that is still bad is reported again
    // on this start.
    values_.forgetReports(task);
    try {
        startByMode(task);
    } catch (const BadStoredValue& bad) {
        values_.report(bad);
        stopForBadValue(task);
    }
}

void TaskEngine::startByMode(TaskId task) {
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    // Reading lead and action code throws BadStoredValue now for any set mode, caught in StartTask
    // before the task is marked started.
    if (mode != TaskMode::None && mode != TaskMode::Other) {
        values_.lead(task);  // the tick needs them
        values_.actionCode(task);
    }
    switch (mode) {
        case TaskMode::None:
            return refuseUnsetTask(task);
        case TaskMode::Daily: {
            const DateTime time = values_.time(task, keys::TaskMode1Time);
            markStarted(task, statusLine(mode, startedWord(),
                                         *FormatTimeText("0", formatTime(time)),
                                         GetActionWord(config_, task)));
            return writeRunState(task, 1);
        }
        case TaskMode::Weekly:
            return startWeekly(task);
        case TaskMode::Delay:
            return startDelay(task);
        case TaskMode::OneTime: {
            const DateTime moment = values_.oneTimeMoment(task);
            // A moment at or before now is refused: the buttons go back and RunState is not
            // written.
            if (toMilliseconds(clock_.now()) >= toMilliseconds(moment)) {
                setButtons(task, false);
                return dialog_.show(tr("您的时间已过期！请重新设置！"));
            }
            markStarted(task, statusLine(mode, startedWord(), storedMoment(task),
                                         GetActionWord(config_, task)));
            return writeRunState(task, 1);
        }
        case TaskMode::Condition:
            return startCondition(task);
        case TaskMode::Other:
            return;
    }
}

void TaskEngine::refuseUnsetTask(TaskId task) {
    setButtons(task, false);
    displayed_ = taskNumber(task);
    view_.checkTaskRadio(displayed_);
    dialog_.look.textColor = colors::kGreen;
    dialog_.show(tr("系统并未检测到您的任务设置，请先设置任务后再尝试启动！"));
}

void TaskEngine::startWeekly(TaskId task) {
    bool anyDay = false;
    for (const Weekday& day : kWeekdays) {
        const int on = config_.read(task, keys::weekdayOn(day.flagKey));
        // Any nonzero flag counts as a chosen day, but only a flag of exactly 1 has its time read,
        // which throws if that time does not parse.
        anyDay = anyDay || on != 0;
        if (on == 1) values_.time(task, keys::weekdayTime(day.timeKey));
    }
    if (!anyDay) {
        stopButtonClick(task);
        return dialog_.show(tr("每周工作模式中您无当前工作日，请选定工作日后再尝试启动！"));
    }
    markStarted(task, statusLine(TaskMode::Weekly, startedWord(), "",
                                 GetActionWord(config_, task)));
    writeRunState(task, 1);
}

void TaskEngine::startDelay(TaskId task) {
    const int minutes = values_.delayMinutes(task);
    if (minutes <= 0) {
        // Stopped with RunState 0, so a restore does not refuse it at every start.
        stopButtonClick(task);
        dialog_.look.textColor = colors::kGreen;
        return dialog_.show(tr("延时定时的时间必须大于0分钟，请重新设置任务后再尝试启动！"));
    }
    // The count is started from the awake clock together with the milliseconds already gone in the
    // current wall second.
    const auto msIntoSecond = static_cast<int>(toMilliseconds(clock_.now()) % 1000);
    state(task).delay = startDelayCount(awake_.awakeMs(), msIntoSecond, minutes);
    markStarted(task, statusLine(TaskMode::Delay, startedWord(),
                                 config_.read(task, keys::TaskMode3Time), GetActionWord(config_, task)));
    // Any nonzero SavRunState keeps RunState 1; otherwise 0 is written, so the delay is not
    // started again with the program.
    writeRunState(task, config_.read(task, keys::SavRunState) != 0 ? 1 : 0);
}

// Running: start disabled, stop enabled; and the other way round.
void TaskEngine::setButtons(TaskId task, bool running) {
    view_.setStartEnabled(taskNumber(task), !running);
    view_.setStopEnabled(taskNumber(task), running);
}

void TaskEngine::markStarted(TaskId task, const std::string& statusLine) {
    TaskState& started = state(task);
    started.running = true;
    started.paused = false;
    // startedSecond bounds the seconds dueEvents looks at, so moments before this start do not
    // fire; the served markers are cleared so a restarted task serves its tip and action again.
    started.startedSecond = currentSecond();
    started.tipServed.reset();
    started.actionServed.reset();
    view_.setStatusColor(taskNumber(task), colors::kGreen);
    view_.setStatusLine(taskNumber(task), statusLine);
}

// A failed write must not leave the task half started or half stopped: the state in memory
// and on the window stays whole, and the user is told that it will not survive a restart.
void TaskEngine::writeRunState(TaskId task, int value) {
    try {
        // Only FileWriteError is caught here; any other failure of the write leaves this method.
        config_.write(task, keys::RunState, value);
    } catch (const FileWriteError& error) {
        view_.showWarning(error.what());
    }
}

// ---- Stop and pause ----

void TaskEngine::stopButtonClick(TaskId task) {
    setButtons(task, false);
    StopTask(task, false);
    selectAndShow(task);
}

// The task cannot run as stored, but the user asked nothing: RunState stays, so that the
// next start of the program starts the task again once the value is mended.
void TaskEngine::stopForBadValue(TaskId task) {
    setButtons(task, false);
    StopTask(task, false, RunStateWrite::Keep);
    selectAndShow(task);
}

void TaskEngine::StopTask(TaskId task, bool paused, RunStateWrite write) {
    // Captured only while running, since delayLeft of a stopped task returns this very field;
    // stopping twice keeps the first value.
    if (state(task).running) state(task).delayLeftWhenStopped = delayLeft(task);
    state(task).running = false;
    state(task).paused = paused;
    if (state(task).condition) {
        // Dropping the watch and re-arming releases the input or program watch if no other running
        // task still needs it.
        state(task).condition.reset();
        armConditionEvents();
    }
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    // For an unset or unknown mode only the state in memory changes; the status line and RunState
    // stay as they are.
    if (mode == TaskMode::None || mode == TaskMode::Other) return;
    view_.setStatusColor(taskNumber(task), paused ? colors::kBlue : colors::kRed);
    view_.setStatusLine(taskNumber(task), stoppedStatusLine(task, mode, stateWord(task)));
    if (write == RunStateWrite::Stopped) writeRunState(task, 0);
}

std::string TaskEngine::stateWord(TaskId task) const {
    // A paused task shows the paused word, any other stopped task the stopped word.
    return trc(kStateContext, state(task).paused ? kPaused : kStopped);
}

std::string TaskEngine::startedWord() {
    return trc(kStateContext, kStarted);
}

// As stored: the date and the time a one-time task names.
std::string TaskEngine::storedMoment(TaskId task) const {
    return config_.read(task, keys::TaskMode4Date) + " " + config_.read(task, keys::TaskMode4Time);
}

std::string TaskEngine::stoppedStatusLine(TaskId task, TaskMode mode, const std::string& word) {
    const std::string action = GetActionWord(config_, task);
    switch (mode) {
        case TaskMode::Daily:
            return statusLine(mode, word,
                              values_.formatOrReport(task, "", "0", keys::TaskMode1Time.key,
                                                     config_.read(task, keys::TaskMode1Time)),
                              action);
        case TaskMode::Weekly:
            return statusLine(mode, word, "", action);
        case TaskMode::Delay:
            return statusLine(mode, word, config_.read(task, keys::TaskMode3Time), action);
        case TaskMode::Condition:
            return conditionStatusLine(task, word);
        default:
            return statusLine(mode, word, storedMoment(task), action);
    }
}

void TaskEngine::PauseTask(TaskId task) {
    setButtons(task, false);
    StopTask(task, true);
    selectAndShow(task);
    // Kept to be started again with the program, except a delay that is not to be saved.
    if (taskModeFromCode(config_.read(task, keys::TaskMode)) != TaskMode::Delay ||
        config_.read(task, keys::SavRunState) == 1)
        writeRunState(task, 1);
}

// ---- Start-up ----

void TaskEngine::RestoreTaskState(TaskId task) {
    // Any RunState other than 1 stops the task through the stop button path, which also sets the
    // buttons and the status line.
    if (config_.read(task, keys::RunState) != 1) return stopButtonClick(task);
    // A one-time task is checked for expiry first, so an expired moment stops it at start-up
    // instead of reaching the expired-time dialog in startByMode.
    if (taskModeFromCode(config_.read(task, keys::TaskMode)) != TaskMode::OneTime)
        return startButtonClick(task);
    try {
        const DateTime moment = values_.oneTimeMoment(task);
        if (toMilliseconds(clock_.now()) >= toMilliseconds(moment)) return stopButtonClick(task);
    } catch (const BadStoredValue& bad) {
        values_.report(bad);
        return stopForBadValue(task);
    }
    startButtonClick(task);
}

}  // namespace kelvaro
