/*
 * Carries out each command: task commands through a table of task and verb, and the rest through
 * one switch over the main window, the engine, the power actions, auto-run and the secondary
 * windows. Every step runs inside guard, which logs a std::exception and shows it in the message
 * box, so one failing command leaves the program running. run uses a second guard for the tooltip
 * refresh and the wake-up planning, so these still happen when the command itself threw.
 */
#include "core/app/CommandDispatcher.h"

#include <exception>

namespace kelvaro {

namespace {

// The six things a task's own controls do; together with the task, each names one Command.
enum class TaskVerb { SetUp, Start, Stop, Pause, ShowOnPanel, StatusLine };

struct TaskCommand {
    Command command;
    TaskId task;
    TaskVerb verb;
};

// Each per-task command appears exactly once, so the lookup stops at its first match; a command
// not listed here falls through to carryOut's switch.
constexpr TaskCommand kTaskCommands[] = {
    {Command::SetUpTask1, TaskId::Task1, TaskVerb::SetUp},
    {Command::SetUpTask2, TaskId::Task2, TaskVerb::SetUp},
    {Command::StartTask1, TaskId::Task1, TaskVerb::Start},
    {Command::StartTask2, TaskId::Task2, TaskVerb::Start},
    {Command::StopTask1, TaskId::Task1, TaskVerb::Stop},
    {Command::StopTask2, TaskId::Task2, TaskVerb::Stop},
    {Command::PauseTask1, TaskId::Task1, TaskVerb::Pause},
    {Command::PauseTask2, TaskId::Task2, TaskVerb::Pause},
    {Command::ShowTask1, TaskId::Task1, TaskVerb::ShowOnPanel},
    {Command::ShowTask2, TaskId::Task2, TaskVerb::ShowOnPanel},
    {Command::StatusLine1Clicked, TaskId::Task1, TaskVerb::StatusLine},
    {Command::StatusLine2Clicked, TaskId::Task2, TaskVerb::StatusLine},
};

}  // namespace

void CommandDispatcher::guard(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        parts_.log.warning(error.what());
        parts_.messageBox.showMessageBox(errorLook(), error.what());
    }
}

// A tick is followed by the tooltip; every command by the plan of the next wake-up.
void CommandDispatcher::run(Command command) {
    const bool tick = command == Command::Tick || command == Command::ClockChanged;
    if (tick) parts_.wakeUps.armForNextSecond();
    guard([&] { carryOut(command); });
    // A separate guard, so the tooltip and the planner still run when carryOut threw.
    guard([&] {
        if (tick) refreshTrayToolTip();
        parts_.wakeUps.arm();
    });
}

void CommandDispatcher::runSoon(Command command) {
    // `this` is captured, so the dispatcher must outlive the queued call.
    parts_.shell.runLater(0, [this, command] { run(command); });
}

bool CommandDispatcher::mayClose() {
    // Starts false, so a check that throws hides the window instead of ending the program.
    bool may = false;
    guard([&] { may = parts_.window.mayClose(); });
    return may;
}

void CommandDispatcher::closing() {
    guard([&] { parts_.window.closing(); });
}

void CommandDispatcher::carryOut(Command command) {
    // Task commands are taken first; the switch below sees only the others.
    if (carryOutTaskCommand(command)) return;
    MainWindowLogic& window = parts_.window;
    switch (command) {
        case Command::Quit: return window.quit();
        case Command::HideToTray: return window.hideToTray();
        case Command::ShowWindow: return window.showWindow();
        case Command::AnotherCopyStarted: return window.anotherCopyStarted();
        case Command::ShowAbout: return parts_.windows.openAbout();
        case Command::OpenAdvancedSettings: return parts_.windows.openAdvancedSettings();
        case Command::PowerOffNow: return parts_.power.powerOffNow();
        case Command::RestartNow: return parts_.power.restartNow();
        case Command::LogOffNow: return parts_.power.logOffNow();
        case Command::SoundBoxToggled:
            // Passes on the checked state that the shell reports for the box.
            return window.soundBoxToggled(parts_.shell.isOptionBoxChecked(OptionBox::SoundCheckBox));
        case Command::TipsBoxToggled:
            return window.tipsBoxToggled(parts_.shell.isOptionBoxChecked(OptionBox::TipsCheckBox));
        case Command::AutoStartBoxToggled: return parts_.autoRun.autoStartBoxToggled();
        case Command::AutoRunQuestionDue: return parts_.autoRun.autoRunQuestionDue();
        case Command::BackgroundClicked: return window.backgroundClicked();
        case Command::Tick:
        case Command::ClockChanged: return parts_.engine.tick();
        // A changed settings file is not read here; it only asks the wake-up planner for a tick in
        // the next second.
        case Command::SettingsFileChanged: return parts_.wakeUps.tickNextSecond();
        // The hidden ticks drew nothing: the panel is filled at once.
        case Command::WindowShown:
            window.backgroundClicked();
            return parts_.engine.refreshPanel();
        case Command::WindowRestored:
            window.WindowRestored();
            return parts_.engine.refreshPanel();
        case Command::TrayHostAppeared: return window.TrayAvailabilityChanged(true);
        case Command::TrayHostLost: return window.TrayAvailabilityChanged(false);
        // Only values outside the enum can reach here, because the task commands returned earlier.
        default: return;
    }
}

bool CommandDispatcher::carryOutTaskCommand(Command command) {
    for (const TaskCommand& entry : kTaskCommands) {
        if (entry.command != command) continue;
        TaskEngine& engine = parts_.engine;
        switch (entry.verb) {
            case TaskVerb::SetUp: parts_.windows.openTaskSettings(entry.task); break;
            case TaskVerb::Start: engine.startButtonClick(entry.task); break;
            case TaskVerb::Stop: engine.stopButtonClick(entry.task); break;
            case TaskVerb::Pause: engine.PauseTask(entry.task); break;
            case TaskVerb::ShowOnPanel: engine.taskSwitchChosen(entry.task); break;
            case TaskVerb::StatusLine: engine.statusLineClicked(entry.task); break;
        }
        // A match returns true even though the verb's call returns nothing, so carryOut skips its
        // switch.
        return true;
    }
    return false;
}

// Set only when its text changes: under a StatusNotifier tray every change is a D-Bus signal.
void CommandDispatcher::refreshTrayToolTip() {
    const TaskEngine& engine = parts_.engine;
    const auto text = trayToolTip_.update(engine.displayedTask(), engine.shownActionWord(),
                                          engine.shownTimeLeft());
    if (text) parts_.shell.setTrayToolTip(*text);
}

}  // namespace kelvaro
