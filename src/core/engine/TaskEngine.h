#pragma once
// The two tasks: start, stop, pause and restore, the once-a-second tick and the status
// panel that shows one of them. The main window and the other windows call these handlers.
// When a task is due is decided in DueMoments, whether its stored values read in
// TaskValueReader; this class keeps the state, ticks and draws the panel.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

namespace kelvaro {

class TaskEngine {
public:
    TaskEngine(ConfigFile& config, Clock& clock, MainView& view, MessageDialog& dialog,
               TaskActions& actions, ProgramControl& program);

    void startButtonClick(TaskId task);
    void stopButtonClick(TaskId task);

    void StartTask(TaskId task);
    // Stopped writes RunState 0; Keep leaves it for a stop the user did not ask for.
    enum class RunStateWrite { Stopped, Keep };
    void StopTask(TaskId task, bool paused, RunStateWrite write = RunStateWrite::Stopped);
    void PauseTask(TaskId task);
    void RestoreTaskState(TaskId task);

    // TaskTimer's handler. Seconds skipped by a late timer (up to a minute) are played too.
    // While the main window is not showing, a tick leaves the panel alone.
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
    // The action word of the displayed task, read from the file now; empty while that task
    // is not set, as it names no action then.
    std::string shownActionWord() const;
    // The wall second a started task's action is due next, worked out as its tick does (a
    // delay: the second its countdown runs out); none while it is not running or a value
    // its tick needs does not read.
    std::optional<std::int64_t> nextActionSecond(TaskId task);

    static constexpr int kLongestCatchUpSeconds = 60;

private:
    struct TaskState {
        bool running = false;
        bool paused = false;  // stopped by the notice's pause: shown as such until started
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

    TaskState& state(TaskId task);
    const TaskState& state(TaskId task) const;
    std::int64_t currentSecond() const;

    void selectAndShow(TaskId task);

    // Start and stop.
    void startByMode(TaskId task);
    void markStarted(TaskId task, const std::string& statusLine);
    void writeRunState(TaskId task, int value);
    std::string stoppedStatusLine(TaskId task, TaskMode mode, const std::string& word);
    const char* stateWord(TaskId task) const;
    void drawStoppedLabels(TaskMode mode, const std::string& word);
    void showDelayBox(TaskId task);
    void refuseUnsetTask(TaskId task);
    void stopForBadValue(TaskId task);
    void startWeekly(TaskId task);
    void startDelay(TaskId task);
    void setButtons(TaskId task, bool running);

    // The tick.
    void reportMissingFile();
    void playSecond(std::int64_t second, bool panelShown);
    void updateModeClocks(const Clock& at, bool panelShown);
    void tickGuarded(TaskId task, const Clock& at, std::int64_t second, TickPurpose purpose,
                     bool panelShown);
    // The shown task keeps its time left for the tray even while the panel is hidden.
    enum class Showing { Nothing, TimeLeft, Panel };
    void TickTask(TaskId task, Showing showing, const Clock& at, std::int64_t second,
                  TickPurpose purpose);
    void showDaily(TaskId task, const Clock& at, bool labels);
    void showWeekly(TaskId task, const Clock& at, bool labels);
    void showOneTime(TaskId task, const Clock& at, bool labels);
    void tickDelay(TaskId task, Showing showing, TickPurpose purpose, int lead);
    DueMoments dueMoments(TaskId task, TaskMode mode, int lead, std::int64_t from);
    std::int64_t countdownSecond(TaskId task, std::int64_t now) const;
    void serveDue(TaskId task, TaskMode mode, const DueMoments& due, std::int64_t second);
    void serveAction(TaskId task, std::int64_t moment);
    void serveTip(TaskId task, std::int64_t moment);


    ConfigFile& config_;
    Clock& clock_;
    MainView& view_;
    MessageDialog& dialog_;
    TaskActions& actions_;
    ProgramControl& program_;
    TaskValueReader values_;

    TaskState states_[2];
    int displayed_ = 1;
    std::string shownLeft_;
    std::optional<std::int64_t> lastSecond_;
    DateTime weekNowTime_ = 0;
};

}  // namespace kelvaro
