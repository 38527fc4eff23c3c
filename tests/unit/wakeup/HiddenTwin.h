#pragma once
// Two programs over one settings file and one clock, both hidden in the tray: the reference
// ticks every second, as before; the sleeper ticks only when its WakeUpPlanner arms the
// timer, and when the settings file's watch or a clock event says so. What either does
// (notices, actions, warnings, the tooltip) must come in the same second in both.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "core/app/TickTiming.h"
#include "core/app/TrayToolTip.h"
#include "core/app/WakeUpPlanner.h"
#include "core/config/ConfigFile.h"
#include "core/engine/TaskEngine.h"
#include "fakes/FakeClock.h"
#include "fakes/MemoryFileSystem.h"
#include "fakes/RecordingMainView.h"
#include "fakes/RecordingTaskActions.h"
#include "unit/app/AppFakes.h"

namespace kelvaro::test {

inline constexpr const char* kSettingsPath = "/app/ShutDown.Dat";

struct HiddenProgram {
    HiddenProgram(FileSystem& files, FakeClock& clock, bool trayIcon)
        : config(files, kSettingsPath), clock(clock), actions(clock) {
        view.showing = false;
        shell.windowVisible = false;
        shell.trayVisible = trayIcon;
        engine.enableTimer();
    }

    // A tick and what the dispatcher does after it: the tooltip, the next wake-up.
    void tick() {
        planner.armForNextSecond();
        engine.tick();
        follow();
    }
    void follow() {
        if (const auto text = toolTip.update(engine.displayedTask(), engine.shownActionWord(),
                                             engine.shownTimeLeft()))
            toolTipText = *text;
        const auto delay = planner.nextWakeUp();
        wakeAt.reset();
        if (engine.isTimerEnabled() && delay) wakeAt = clock.awakeMs() + *delay;
    }

    ConfigFile config;
    FakeClock& clock;
    RecordingMainView view;
    MessageDialog dialog{view};
    RecordingTaskActions actions;
    TaskEngine engine{config, clock, clock, view, dialog, actions, actions};
    FakeShell shell;
    WakeUpPlanner planner{{engine, config, clock, clock, view, shell}};
    TrayToolTip toolTip;
    std::string toolTipText;
    std::optional<std::int64_t> wakeAt;  // on the awake clock, as the front end's timer runs
    int wakeUps = 0;
};

class HiddenTwin {
public:
    explicit HiddenTwin(bool trayIcon = true)
        : reference_(files_, clock_, trayIcon), sleeper_(files_, clock_, trayIcon) {}

    void writeFile(const std::string& sections) {
        files_.setFile(kSettingsPath, "[System]\r\nDataFileCreate=Success!\r\n" + sections);
    }
    void removeFile() { files_.removeFile(kSettingsPath); }
    FakeClock& clock() { return clock_; }
    HiddenProgram& reference() { return reference_; }
    HiddenProgram& sleeper() { return sleeper_; }

    void start(TaskId task) {
        for (HiddenProgram* program : {&reference_, &sleeper_}) {
            program->engine.startButtonClick(task);
            program->follow();
        }
        referenceTickAt_ = nextSecondTick();
    }
    // The settings file changed: the sleeper's watch tells it, the reference sees it at its
    // next tick.
    void fileChanged() {
        sleeper_.planner.tickNextSecond();
        sleeper_.follow();
    }
    // The wall clock set, or the machine awake again: the sleeper ticks at once (its clock
    // and resume events); the reference's timer fires, as it would within the second.
    void clockChanged() {
        sleeper_.tick();
        reference_.tick();
        referenceTickAt_ = nextSecondTick();
    }

    // Runs both until the wall clock reads `end`, comparing the tooltips at every reference
    // tick while the tray icon shows.
    void runUntil(const std::string& end) {
        const std::int64_t endMs = toMilliseconds(parseDateTime(end).value());
        while (clock_.milliseconds() < endMs && reference_.engine.isTimerEnabled()) {
            const std::int64_t next =
                std::min(referenceTickAt_, sleeper_.wakeAt.value_or(std::numeric_limits<std::int64_t>::max()));
            clock_.advanceMs(next - clock_.awakeMs());
            if (sleeper_.wakeAt == next) {
                ++sleeper_.wakeUps;
                sleeper_.tick();
            }
            if (referenceTickAt_ == next) {
                reference_.tick();
                referenceTickAt_ = nextSecondTick();
                // Without a tray icon no tooltip shows: it is set again when the icon is.
                if (sleeper_.shell.trayVisible)
                    ASSERT_EQ(sleeper_.toolTipText, reference_.toolTipText)
                        << formatDateTime(clock_.now());
            }
        }
    }

    // Everything either did, in the same seconds.
    void expectAlike() const {
        EXPECT_EQ(sleeper_.actions.calls, reference_.actions.calls);
        EXPECT_EQ(sleeper_.view.warnings, reference_.view.warnings);
        EXPECT_EQ(sleeper_.view.messages.size(), reference_.view.messages.size());
        EXPECT_EQ(sleeper_.engine.isRunning(TaskId::Task1), reference_.engine.isRunning(TaskId::Task1));
        EXPECT_EQ(sleeper_.engine.isRunning(TaskId::Task2), reference_.engine.isRunning(TaskId::Task2));
    }

private:
    std::int64_t nextSecondTick() const {
        const auto into = static_cast<int>(clock_.milliseconds() % 1000);
        return clock_.awakeMs() + DelayToNextTick(into);
    }

    MemoryFileSystem files_;
    FakeClock clock_;
    HiddenProgram reference_;
    HiddenProgram sleeper_;
    std::int64_t referenceTickAt_ = 0;
};

}  // namespace kelvaro::test
