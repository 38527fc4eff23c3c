#include "core/engine/TaskEngine.h"

#include "core/time/TimeText.h"
#include "core/shared/IntegerText.h"

namespace kelvaro {
namespace {

const char* const kStopped = "未启动";
const char* const kPaused = "已暂停";

}  // namespace

TaskEngine::TaskEngine(ConfigFile& config, Clock& clock, MainView& view, MessageDialog& dialog,
                       TaskActions& actions, ProgramControl& program)
    : config_(config),
      clock_(clock),
      view_(view),
      dialog_(dialog),
      actions_(actions),
      program_(program) {}

TaskEngine::TaskState& TaskEngine::state(const std::string& task) {
    return states_[taskNumber(task) - 1];
}

const TaskEngine::TaskState& TaskEngine::state(const std::string& task) const {
    return states_[taskNumber(task) - 1];
}

std::pair<int, int> TaskEngine::delayCountdown(const std::string& task) const {
    return {state(task).delayMinutes, state(task).delaySeconds};
}

std::int64_t TaskEngine::currentSecond() const {
    return toMilliseconds(clock_.now()) / 1000;
}

// ---- The task switch ----

void TaskEngine::radioClick(int task) {
    displayed_ = task;
    if (view_.isShowing()) view_.clearFocus();
    ShowTaskStatus(taskSection(task), kStopped);
}

void TaskEngine::selectTaskSwitch(int task) {
    if (displayed_ == task) return;
    selectAndShow(task);
}

void TaskEngine::selectAndShow(int task) {
    displayed_ = task;
    view_.checkTaskRadio(task);
    radioClick(task);
}

void TaskEngine::labelShowClick(int task) {
    selectTaskSwitch(task);
    radioClick(task);
}

// ---- Start ----

void TaskEngine::startButtonClick(const std::string& task) {
    const int number = taskNumber(task);
    view_.setStartEnabled(number, false);
    view_.setStopEnabled(number, true);
    StartTask(task);
    selectAndShow(number);
}

void TaskEngine::StartTask(const std::string& task) {
    // A start is the user's request: a bad value is reported again even if it was before.
    forgetReports(task);
    try {
        startByMode(task);
    } catch (const BadStoredValue& bad) {
        report(bad);
        stopButtonClick(task);
    }
}

void TaskEngine::startByMode(const std::string& task) {
    const int number = taskNumber(task);
    const int mode = config_.readInteger(task, "TaskMode", 0);
    if (mode >= 1 && mode <= 4) readLead(task);  // what the tick will need
    switch (mode) {
        case 0:
            view_.setStartEnabled(number, true);
            view_.setStopEnabled(number, false);
            displayed_ = number;
            view_.checkTaskRadio(number);
            dialog_.look.textColor = colors::kGreen;
            dialog_.show("系统并未检测到您的任务设置，请先设置任务后再尝试启动！");
            return;
        case 1: {
            const DateTime time = readTime(task, "TaskMode1Time", "0");
            markStarted(task, " 状态：已启动，每天的 " + *FormatTimeText("0", formatTime(time)) +
                                  " " + GetActionWord(config_, task));
            writeRunState(task, 1);
            return;
        }
        case 2: {
            const WeeklySettings weekly = LoadWeeklySettings(config_, task);
            bool anyDay = false;
            for (int day = 1; day <= 7; ++day) {
                anyDay = anyDay || weekly.WeekdayFlags[day] != 0;
                if (weekly.WeekdayFlags[day] == 1) readTime(task, weekdayTimeKey(day), "00:00:00");
            }
            if (!anyDay) {
                stopButtonClick(task);
                dialog_.show("每周工作模式中您无当前工作日，请选定工作日后再尝试启动！");
                return;
            }
            markStarted(task,
                        " 状态：已启动，每周的工作日（自定义）" + GetActionWord(config_, task));
            writeRunState(task, 1);
            return;
        }
        case 3: {
            const int minutes = readMinutes(task);
            if (minutes <= 0) {
                // Stopped with RunState 0, so a restore does not refuse it at every start.
                stopButtonClick(task);
                dialog_.look.textColor = colors::kGreen;
                dialog_.show("延时定时的时间必须大于0分钟，请重新设置任务后再尝试启动！");
                return;
            }
            state(task).delayMinutes = minutes;
            state(task).delaySeconds = 0;
            markStarted(task, " 状态：已启动，延时 " +
                                  config_.readString(task, "TaskMode3Time", "1") + " 分钟后" +
                                  GetActionWord(config_, task));
            writeRunState(task, config_.readInteger(task, "SavRunState", 0) != 0 ? 1 : 0);
            return;
        }
        case 4: {
            const DateTime moment = readOneTimeMoment(task);
            if (toMilliseconds(clock_.now()) >= toMilliseconds(moment)) {
                view_.setStartEnabled(number, true);
                view_.setStopEnabled(number, false);
                dialog_.show("您的时间已过期！请重新设置！");
                return;
            }
            markStarted(task, " 状态：已启动，" + config_.readString(task, "TaskMode4Date", "0") +
                                  " " + config_.readString(task, "TaskMode4Time", "0") + " " +
                                  GetActionWord(config_, task));
            writeRunState(task, 1);
            return;
        }
        default:
            return;
    }
}

void TaskEngine::markStarted(const std::string& task, const std::string& statusLine) {
    TaskState& started = state(task);
    started.running = true;
    started.paused = false;
    started.startedSecond = currentSecond();
    started.tipServed.reset();
    started.actionServed.reset();
    view_.setStatusColor(taskNumber(task), colors::kGreen);
    view_.setStatusLine(taskNumber(task), statusLine);
}

// A failed write must not leave the task half started or half stopped: the state in memory
// and on the window stays whole, and the user is told that it will not survive a restart.
void TaskEngine::writeRunState(const std::string& task, int value) {
    try {
        config_.writeInteger(task, "RunState", value);
    } catch (const FileWriteError& error) {
        view_.showWarning(error.what());
    }
}

// ---- Stop and pause ----

void TaskEngine::stopButtonClick(const std::string& task) {
    const int number = taskNumber(task);
    view_.setStartEnabled(number, true);
    view_.setStopEnabled(number, false);
    StopTask(task, kStopped);
    selectAndShow(number);
}

void TaskEngine::StopTask(const std::string& task, const std::string& stateWord) {
    state(task).running = false;
    state(task).paused = stateWord == kPaused;
    const int mode = config_.readInteger(task, "TaskMode", 0);
    if (mode < 1 || mode > 4) return;
    view_.setStatusColor(taskNumber(task), colors::kRed);
    view_.setStatusLine(taskNumber(task), stoppedStatusLine(task, mode, stateWord));
    resetStoppedLabels(mode, stateWord);
    writeRunState(task, 0);
}

std::string TaskEngine::stoppedStatusLine(const std::string& task, int mode,
                                          const std::string& word) {
    const std::string head = " 状态：" + word + "，";
    const std::string action = GetActionWord(config_, task);
    switch (mode) {
        case 1:
            return head + "每天的 " +
                   formatOrReport(task, "", "0", "TaskMode1Time",
                                  config_.readString(task, "TaskMode1Time", "0")) +
                   " " + action;
        case 2:
            return head + "每周的工作日（自定义）" + action;
        case 3:
            return head + "延时 " + config_.readString(task, "TaskMode3Time", "1") + " 分钟后" +
                   action;
        default:
            return head + config_.readString(task, "TaskMode4Date", "0") + " " +
                   config_.readString(task, "TaskMode4Time", "0") + " " + action;
    }
}

// The panel's labels of the mode, whichever task the panel shows.
void TaskEngine::resetStoppedLabels(int mode, const std::string& word) {
    const auto zeros = [this](std::initializer_list<PanelLabel> labels) {
        for (PanelLabel label : labels) view_.setLabel(label, "00");
    };
    switch (mode) {
        case 1:
            zeros({PanelLabel::MTHour, PanelLabel::MTMin, PanelLabel::MTSec});
            break;
        case 2:
            zeros({PanelLabel::MZMin, PanelLabel::MZSec});
            view_.setLabel(PanelLabel::MZNextTime, word);
            view_.setLabel(PanelLabel::MZLastTime, word);
            break;
        case 4:
            view_.setLabel(PanelLabel::YCLastTime, word);
            zeros({PanelLabel::YCHour, PanelLabel::YCMin, PanelLabel::YCSec});
            break;
        default:
            break;
    }
}

void TaskEngine::PauseTask(const std::string& task) {
    const int number = taskNumber(task);
    view_.setStartEnabled(number, true);
    view_.setStopEnabled(number, false);
    StopTask(task, kPaused);
    view_.setStatusColor(number, colors::kBlue);
    selectAndShow(number);
    ShowTaskStatus(task, kPaused);
    if (config_.readInteger(task, "TaskMode", 1) != 3 ||
        config_.readInteger(task, "SavRunState", 0) == 1)
        writeRunState(task, 1);
}

// ---- Start-up ----

void TaskEngine::RestoreTaskState(const std::string& task) {
    if (config_.readInteger(task, "RunState", 0) != 1) return stopButtonClick(task);
    if (config_.readInteger(task, "TaskMode", 0) != 4) return startButtonClick(task);
    try {
        const DateTime moment = readOneTimeMoment(task);
        if (toMilliseconds(clock_.now()) >= toMilliseconds(moment)) return stopButtonClick(task);
    } catch (const BadStoredValue& bad) {
        report(bad);
        return stopButtonClick(task);
    }
    startButtonClick(task);
}

// ---- Stored values ----

int TaskEngine::readLead(const std::string& task) {
    const std::string text = config_.readString(task, "TimeBeforeTip", "5");
    const auto lead = parseInteger(text);
    if (!lead) throw BadStoredValue(task, "TimeBeforeTip", text);
    markReadable(task, "TimeBeforeTip");
    return *lead;
}

DateTime TaskEngine::readTime(const std::string& task, const std::string& key,
                              const char* fallback) {
    const std::string text = config_.readString(task, key, fallback);
    const auto time = parseTime(text);
    if (!time) throw BadStoredValue(task, key, text);
    markReadable(task, key);
    return *time;
}

int TaskEngine::readMinutes(const std::string& task) {
    const std::string text = config_.readString(task, "TaskMode3Time", "1");
    const auto minutes = parseInteger(text);
    if (!minutes) throw BadStoredValue(task, "TaskMode3Time", text);
    markReadable(task, "TaskMode3Time");
    return *minutes;
}

DateTime TaskEngine::readOneTimeMoment(const std::string& task) {
    const std::string dateText = config_.readString(task, "TaskMode4Date", "0");
    const auto date = parseDate(dateText);
    if (!date) throw BadStoredValue(task, "TaskMode4Date", dateText);
    markReadable(task, "TaskMode4Date");
    return *date + readTime(task, "TaskMode4Time", "0");
}

std::string TaskEngine::formatOrReport(const std::string& task, const std::string& dateKey,
                                       const std::string& dateText, const std::string& timeKey,
                                       const std::string& timeText) {
    if (const auto text = FormatTimeText(dateText, timeText)) return *text;
    const bool dateBad = dateText != "0" && !parseDate(dateText);
    report(BadStoredValue(task, dateBad ? dateKey : timeKey, dateBad ? dateText : timeText));
    return dateText == "0" ? timeText : dateText + " " + timeText;
}

void TaskEngine::report(const BadStoredValue& bad) {
    if (!reported_.insert({bad.task, bad.key}).second) return;
    view_.showWarning(
        std::string(taskName(bad.task)) + "的配置项 " + bad.key + " 的值“" + bad.text +
        "”无法识别，在它被修正之前该任务不会计时。请通过“设置任务...”重新设置该任务。");
}

void TaskEngine::markReadable(const std::string& task, const std::string& key) {
    reported_.erase({task, key});
}

void TaskEngine::forgetReports(const std::string& task) {
    std::erase_if(reported_, [&](const auto& entry) { return entry.first == task; });
}

}  // namespace kelvaro
