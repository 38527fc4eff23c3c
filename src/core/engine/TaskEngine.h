#pragma once
// The two tasks: start, stop, pause and restore, the once-a-second tick and the status
// panel that shows one of them. The main window and the other windows call these handlers.
// When a task is due is decided in DueMoments, whether its stored values read in
// TaskValueReader; this class keeps the state, ticks and draws the panel.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/condition/ConditionWatch.h"
#include "core/config/ConfigFile.h"
#include "core/engine/DueMoments.h"
#include "core/engine/Schedule.h"
#include "core/engine/TaskActions.h"
#include "core/engine/TaskValueReader.h"
#include "core/shared/MainView.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/Task.h"
#include "core/shared/TaskKinds.h"
#include "core/time/DateTime.h"
#include "platform/ConditionSources.h"
#include "platform/AwakeClock.h"

namespace kelvaro {

// The tick that next serves something: a wall second (its tick falls in that second) or an
// awake-clock moment (a delay's).
struct NextDue {
    std::optional<std::int64_t> wallSecond;
    std::optional<std::int64_t> awakeMs;
};

class TaskEngine {
public:
    TaskEngine(ConfigFile& config, Clock& clock, const AwakeClock& awake, MainView& view,
               MessageDialog& dialog, TaskActions& actions, ProgramControl& program);

    void startButtonClick(TaskId task);
    void stopButtonClick(TaskId task);

    void StartTask(TaskId task);
    // Stopped writes RunState 0; Keep leaves it for a stop the user did not ask for.
    enum class RunStateWrite { Stopped, Keep };
    void StopTask(TaskId task, bool paused, RunStateWrite write = RunStateWrite::Stopped);
    void PauseTask(TaskId task);
    void RestoreTaskState(TaskId task);

    // TaskTimer's handler. What came due since the last tick is served up to a minute late
    // (a one-time reminder or run list however late; a one-time or delay power action more
    // than a minute late is told as missed instead). While the main window is not showing, a
    // tick leaves the panel alone.
    void tick();
    // Fills the panel's clocks and countdown for this moment without stepping or firing
    // anything: for the main window coming back after hidden ticks.
    void refreshPanel();

    // The task switch was set to `task` (by the user, or from code on a change).
    void taskSwitchChosen(TaskId task);
    // A click on a task's status line shows that task.
    void statusLineClicked(TaskId task);
    // The panel laid out for a task; a task that is not running shows why: stopped or paused.
    void ShowTaskStatus(TaskId task);
    void ShowModeBox(TaskMode mode);
    void ShowWeeklyTable(TaskId task);

    bool isRunning(TaskId task) const { return state(task).running; }
    bool isPaused(TaskId task) const { return state(task).paused; }
    // Minutes and seconds left of a started delay task.
    std::pair<int, int> delayCountdown(TaskId task) const;
    // Selects a task on the switch from code; the radio handler runs only on a change.
    void selectTaskSwitch(int task);
    int displayedTask() const { return displayed_; }
    // The displayed task's time left as its last tick showed it ("[N天，]hh:mm:ss"); empty
    // while that task is not running.
    const std::string& shownTimeLeft() const { return shownLeft_; }
    // The wall second that time left belongs to.
    std::int64_t shownTimeLeftSecond() const { return shownSecond_; }
    // The action word of the displayed task, read from the file now; empty while that task
    // is not set, as it names no action then.
    std::string shownActionWord() const;
    // The wall second a started task's action is due next, worked out as its tick does (a
    // delay: the second its countdown runs out); none while it is not running or a value
    // its tick needs does not read.
    std::optional<std::int64_t> nextActionSecond(TaskId task);

    // The earliest tick after the last one that serves something of a started task; for
    // the task timer while the main window is hidden.
    NextDue nextDue();
    // The wall second of the last tick, if there was one.
    std::optional<std::int64_t> lastTickSecond() const { return lastSecond_; }
    // The timer runs from the start-up until the settings file is found missing or a quit
    // begins.
    bool isTimerEnabled() const { return timerEnabled_ && !program_.isQuitting(); }
    void enableTimer() { timerEnabled_ = true; }

    static constexpr int kLongestCatchUpSeconds = 60;

    // Where a condition task's condition is measured; without sources none can be started.
    // `guard` runs what a source's event asks under the commands' error guard.
    using Guard = std::function<void(const std::function<void()>&)>;
    void setConditionSources(ConditionSources* sources, Guard guard);
    // A started condition task as the panel, the tray and the command line show it.
    struct ConditionStatus {
        ConditionKind kind = ConditionKind::Other;
        std::optional<double> measured;
        std::optional<std::int64_t> secondsLeft;  // none while the condition does not hold
    };
    std::optional<ConditionStatus> conditionStatus(TaskId task) const;
    // Counts the notices taken back because the condition broke: a notice shown in one
    // round slides out when the round changes.
    int noticeRound(TaskId task) const { return state(task).noticeRound; }
    // A sample is due without waiting for a tick: a source's event (input, a program's end).
    void sampleConditionsNow();
    static constexpr int kConditionSampleSeconds = 5;

private:
    // A notice or action that came due, in the wall second whose tick serves it.
    struct DueEvent {
        enum class Kind { Action, Tip, OneTimeAction, DelayAction } kind;
        TaskId task;
        std::int64_t second;
        std::int64_t moment;  // a wall second, or a delay's count
    };
    struct TaskState {
        bool running = false;
        bool paused = false;  // stopped by the notice's pause: shown as such until started
        DelayCount delay;  // of a delay task, set at its start
        std::int64_t delayLeftWhenStopped = 0;  // a stopped or paused delay stands still
        std::int64_t startedSecond = 0;
        // Moments (wall seconds) already served, so a replayed or repeated second
        // cannot serve them again.
        std::optional<std::int64_t> tipServed;
        std::optional<std::int64_t> actionServed;
        // A started condition task: its clock, and when it next wants a sample.
        std::unique_ptr<ConditionWatch> condition;
        ConditionTime nextSample{};
        ConditionTime lastSample{};
        bool conditionEvented = false;  // its source tells of its events: no regular sample
        int noticeRound = 0;
    };

    TaskState& state(TaskId task);
    const TaskState& state(TaskId task) const;
    std::int64_t currentSecond() const;

    void selectAndShow(TaskId task);

    // Start and stop.
    void startByMode(TaskId task);
    void markStarted(TaskId task, const std::string& statusLine);
    void writeRunState(TaskId task, int value);
    std::string stoppedStatusLine(TaskId task, TaskMode mode, const std::string& word);
    std::string stateWord(TaskId task) const;
    static std::string startedWord();
    std::string storedMoment(TaskId task) const;
    void drawStoppedLabels(TaskMode mode, const std::string& word);
    void showDelayBox(TaskId task);
    void refuseUnsetTask(TaskId task);
    void stopForBadValue(TaskId task);
    void startWeekly(TaskId task);
    void startDelay(TaskId task);
    void setButtons(TaskId task, bool running);


    // The tick.
    void reportMissingFile();
    void updateModeClocks(const Clock& at, bool panelShown);
    // What came due of one task in the seconds [first, second] (TaskDue.cpp).
    std::vector<DueEvent> dueEvents(TaskId task, std::int64_t first, std::int64_t second);
    std::vector<DueEvent> dueInWallSeconds(TaskId task, TaskMode mode, int lead,
                                           std::int64_t first, std::int64_t second);
    std::vector<DueEvent> dueOfDelay(TaskId task, int lead, std::int64_t second);
    DueMoments dueMoments(TaskId task, TaskMode mode, int lead, std::int64_t from);
    void serve(const DueEvent& event);
    void serveLateAction(const DueEvent& event);
    std::optional<NextDue> nextDueOf(TaskId task);
    std::int64_t firstUnplayedSecond() const;
    // The shown task keeps its time left for the tray even while the panel is hidden.
    enum class Showing { Nothing, TimeLeft, Panel };
    void showGuarded(TaskId task, const Clock& at, bool panelShown);
    void showTask(TaskId task, Showing showing, const Clock& at);
    void showDaily(TaskId task, const Clock& at, bool labels);
    void showWeekly(TaskId task, const Clock& at, bool labels);
    void showOneTime(TaskId task, const Clock& at, bool labels);
    void showDelay(TaskId task, Showing showing);
    std::int64_t delayLeft(TaskId task) const;

    // The condition mode.
    void startCondition(TaskId task);
    std::optional<std::string> conditionRefusal(const ConditionSettings& settings);
    std::string conditionStatusLine(TaskId task, const std::string& word);
    std::optional<ConditionSample> takeSample(const ConditionSettings& settings);
    void sampleCondition(TaskId task, bool now);
    std::optional<NextDue> nextConditionDue(const TaskState& task) const;
    void serveConditionSteps(TaskId task, const ConditionSteps& steps);
    void armConditionEvents();
    void showCondition(TaskId task, Showing showing);
    void showStoppedCondition(const std::string& word);
    std::optional<double> measuredNow(const TaskState& task) const;


    ConfigFile& config_;
    Clock& clock_;
    const AwakeClock& awake_;
    MainView& view_;
    MessageDialog& dialog_;
    TaskActions& actions_;
    ProgramControl& program_;
    TaskValueReader values_;

    TaskState states_[2];
    int displayed_ = 1;
    std::string shownLeft_;
    std::int64_t shownSecond_ = 0;
    std::optional<std::int64_t> lastSecond_;
    bool timerEnabled_ = false;
    DateTime weekNowTime_ = 0;
    ConditionSources* conditions_ = nullptr;
    Guard guard_;
};

}  // namespace kelvaro
