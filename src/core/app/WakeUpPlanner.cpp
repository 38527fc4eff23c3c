#include "core/app/WakeUpPlanner.h"

#include <algorithm>
#include <limits>

#include "core/app/TickTiming.h"
#include "core/app/TrayToolTip.h"

namespace kelvaro {

namespace {

constexpr std::int64_t kTickIntoSecondMs = 500;
constexpr std::int64_t kSecondsPerHour = 3600;

std::int64_t floorDivide(std::int64_t value, std::int64_t by) {
    return value / by - (value % by < 0 ? 1 : 0);
}

int msIntoSecond(std::int64_t nowMs) {
    return static_cast<int>(nowMs - floorDivide(nowMs, 1000) * 1000);
}

}  // namespace

std::optional<int> WakeUpPlanner::nextWakeUp() {
    const std::int64_t nowMs = toMilliseconds(parts_.clock.now());
    // Until the first tick, the seconds before it are not known to be played.
    if (everySecond_ || nextSecond_ || parts_.view.isShowing() || !parts_.config.exists() ||
        !parts_.engine.lastTickSecond())
        return DelayToNextTick(msIntoSecond(nowMs));
    const auto wakeUp = hiddenWakeUp(nowMs);
    if (!wakeUp) return std::nullopt;
    return static_cast<int>(std::clamp<std::int64_t>(*wakeUp, 0, std::numeric_limits<int>::max()));
}

void WakeUpPlanner::arm() {
    if (!parts_.engine.isTimerEnabled()) return;
    if (const auto delay = nextWakeUp())
        parts_.view.armTaskTimer(*delay);
    else
        parts_.view.stopTaskTimer();
}

void WakeUpPlanner::armForNextSecond() {
    nextSecond_ = false;
    if (!parts_.engine.isTimerEnabled()) return;
    parts_.view.armTaskTimer(DelayToNextTick(msIntoSecond(toMilliseconds(parts_.clock.now()))));
}

// Milliseconds from `nowMs` to the earliest tick that changes anything.
std::optional<std::int64_t> WakeUpPlanner::hiddenWakeUp(std::int64_t nowMs) {
    std::optional<std::int64_t> wakeUp;
    const auto earliest = [&](std::int64_t delay) {
        wakeUp = wakeUp ? std::min(*wakeUp, delay) : delay;
    };
    const auto secondTick = [&](std::int64_t second) {
        return second * 1000 + kTickIntoSecondMs - nowMs;
    };
    const NextDue due = parts_.engine.nextDue();
    if (due.wallSecond) earliest(secondTick(*due.wallSecond));
    if (due.awakeMs) earliest(*due.awakeMs - parts_.awake.awakeMs());
    if (const auto change = toolTipChangeSecond(floorDivide(nowMs, 1000)))
        earliest(secondTick(*change));
    if (!wakeUp) return std::nullopt;
    // Daylight saving moves local time by an hour with no clock set to tell: a longer wait
    // is cut at the next full hour, where the plan is made again.
    earliest(secondTick((floorDivide(floorDivide(nowMs, 1000), kSecondsPerHour) + 1) *
                        kSecondsPerHour));
    return std::max<std::int64_t>(*wakeUp, 0);
}

// The tooltip shows the time left to the minute: it changes when the seconds go past 00.
// A task just started has no time left shown yet: the next second's tick shows it.
std::optional<std::int64_t> WakeUpPlanner::toolTipChangeSecond(std::int64_t nowSecond) const {
    if (!parts_.shell.isTrayIconShown()) return std::nullopt;
    const TaskEngine& engine = parts_.engine;
    if (const auto seconds = secondsToNextMinute(engine.shownTimeLeft()))
        return engine.shownTimeLeftSecond() + *seconds;
    if (engine.isRunning(taskFromNumber(engine.displayedTask()))) return nowSecond + 1;
    return std::nullopt;
}

}  // namespace kelvaro
