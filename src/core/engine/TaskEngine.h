#pragma once
// The two tasks: start, stop, pause and restore, the once-a-second tick and the status
// panel that shows one of them. The main window and the other windows call these handlers.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/config/ConfigFile.h"
#include "core/engine/Schedule.h"
#include "core/engine/TaskActions.h"
#include "core/shared/MainView.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/Task.h"
#include "core/time/DateTime.h"

namespace kelvaro {

class TaskEngine {
public:
    TaskEngine(ConfigFile& config, Clock& clock, MainView& view, MessageDialog& dialog,
               TaskActions& actions, ProgramControl& program);

    void Task1StartButtonClick() { startButtonClick(kTask1); }
    void Task2StartButtonClick() { startButtonClick(kTask2); }
    void Task1StopButtonClick() { stopButtonClick(kTask1); }
    void Task2StopButtonClick() { stopButtonClick(kTask2); }
    void startButtonClick(const std::string& task);
    void stopButtonClick(const std::string& task);

    void StartTask(const std::string& task);
    void StopTask(const std::string& task, const std::string& stateWord);
    void PauseTask(const std::string& task);
    void RestoreTaskState(const std::string& task);

    // TaskTimer's handler. Seconds skipped by a late timer (up to a minute) are played too.
    // While the main window is not showing, a tick leaves the panel alone.
    void TaskTimerTimer();
    // Fills the panel's clocks and countdown for this moment without stepping or firing
    // anything: for the main window coming back after hidden ticks.
    void refreshPanel();

    void Task1RadioClick() { radioClick(1); }
    void Task2RadioClick() { radioClick(2); }
    void Task1LabelShowClick() { labelShowClick(1); }
    void Task2LabelShowClick() { labelShowClick(2); }
    void ShowTaskStatus(const std::string& task, const std::string& stateWord);
    void ShowModeBox(int mode);
    void ShowWeeklyTable(const std::string& task);

    bool isRunning(const std::string& task) const { return state(task).running; }
    // Minutes and seconds left of a started delay task.
    std::pair<int, int> delayCountdown(const std::string& task) const;
    // Selects a task on the switch from code; the radio handler runs only on a change.
    void selectTaskSwitch(int task);
    int displayedTask() const { return displayed_; }

    static constexpr int kLongestCatchUpSeconds = 60;

private:
    struct TaskState {
        bool running = false;
        int delayMinutes = 0;
        int delaySeconds = 0;
        std::int64_t startedSecond = 0;
        // Moments (wall seconds) already served, so a replayed or repeated second
        // cannot serve them again.
        std::optional<std::int64_t> tipServed;
        std::optional<std::int64_t> actionServed;
    };
    // ShowOnly fills the panel from the current state without stepping or firing.
    enum class TickPurpose { Advance, ShowOnly };

    TaskState& state(const std::string& task);
    const TaskState& state(const std::string& task) const;
    std::int64_t currentSecond() const;

    void radioClick(int task);
    void labelShowClick(int task);
    void selectAndShow(int task);

    // Start and stop.
    void startByMode(const std::string& task);
    void markStarted(const std::string& task, const std::string& statusLine);
    void writeRunState(const std::string& task, int value);
    std::string stoppedStatusLine(const std::string& task, int mode, const std::string& word);
    void resetStoppedLabels(int mode, const std::string& word);

    // The tick.
    void reportMissingFile();
    void playSecond(std::int64_t second, bool panelShown);
    void updateModeClocks(const Clock& at, bool panelShown);
    void tickGuarded(const std::string& task, const Clock& at, std::int64_t second,
                     TickPurpose purpose, bool panelShown);
    void TickTask(const std::string& task, bool displayed, const Clock& at, std::int64_t second,
                  TickPurpose purpose);
    void tickDaily(const std::string& task, bool displayed, const Clock& at, std::int64_t second,
                   TickPurpose purpose, int lead);
    void TickWeekly(const std::string& task, bool displayed, const Clock& at, std::int64_t second,
                    TickPurpose purpose, int lead);
    bool weeklyActionDue(const std::string& task, const Clock& at);
    void tickDelay(const std::string& task, bool displayed, TickPurpose purpose, int lead);
    void tickOneTime(const std::string& task, bool displayed, const Clock& at, std::int64_t second,
                     TickPurpose purpose, int lead);
    void serveAction(const std::string& task, std::int64_t moment);
    void serveTip(const std::string& task, std::int64_t moment);

    // Stored values that have to parse; each throws BadStoredValue when one does not.
    int readLead(const std::string& task);
    DateTime readTime(const std::string& task, const std::string& key, const char* fallback);
    int readMinutes(const std::string& task);
    DateTime readOneTimeMoment(const std::string& task);
    // The Chinese date/time text, or the stored texts as they are (reported) when one is bad.
    std::string formatOrReport(const std::string& task, const std::string& dateKey,
                               const std::string& dateText, const std::string& timeKey,
                               const std::string& timeText);
    void report(const BadStoredValue& bad);
    void markReadable(const std::string& task, const std::string& key);
    void forgetReports(const std::string& task);

    ConfigFile& config_;
    Clock& clock_;
    MainView& view_;
    MessageDialog& dialog_;
    TaskActions& actions_;
    ProgramControl& program_;

    TaskState states_[2];
    int displayed_ = 1;
    std::optional<std::int64_t> lastSecond_;
    DateTime weekNowTime_ = 0;
    std::set<std::pair<std::string, std::string>> reported_;  // (task, key) shown once
};

}  // namespace kelvaro
