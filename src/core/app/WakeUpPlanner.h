#pragma once
// When the next tick comes. While the main window shows, half a second into every
// wall-clock second, for the live panel. While it is hidden, only when something can
// change: a started task's notice or action (DueMoments, looked ahead and late as the tick
// serves them), a delay's moment on the awake clock, the next minute of the tray icon's
// tooltip; and once the settings file is found missing, the next second, whose tick
// reports it. The front end's single-shot timer runs the tick; nothing else wakes the
// program, but for the settings file's watch and the clock and resume events.
#include <cstdint>
#include <optional>

#include "core/app/MainWindowShell.h"
#include "core/config/ConfigFile.h"
#include "core/engine/TaskEngine.h"
#include "core/shared/MainView.h"
#include "platform/AwakeClock.h"
#include "platform/Clock.h"

namespace kelvaro {

class WakeUpPlanner {
public:
    struct Parts {
        TaskEngine& engine;
        const ConfigFile& config;
        const Clock& clock;
        const AwakeClock& awake;
        MainView& view;
        const MainWindowShell& shell;
    };
    explicit WakeUpPlanner(Parts parts) : parts_(parts) {}

    // Milliseconds from now to the next tick; none while nothing but an outside event can
    // change anything.
    std::optional<int> nextWakeUp();
    // Arms the front end's timer for it (or stops it); nothing once the engine's timer is off.
    void arm();
    // Before a tick runs: its next second, so that a box the tick shows does not stop the
    // ticks while it is open. The tick's end arms the real plan.
    void armForNextSecond();
    // The settings file changed: the next second's tick reads it, as a ticking program would.
    void tickNextSecond() { nextSecond_ = true; }
    // Where the settings file cannot be watched, a change is seen only by looking: every
    // second, hidden or not.
    void tickEverySecond() { everySecond_ = true; }

private:
    std::optional<std::int64_t> hiddenWakeUp(std::int64_t nowMs);
    std::optional<std::int64_t> toolTipChangeSecond(std::int64_t nowSecond) const;

    Parts parts_;
    bool everySecond_ = false;
    bool nextSecond_ = false;
};

}  // namespace kelvaro
