// When the tasks of TaskEngine are due: what came due in the seconds a tick looks at, and
// the next tick that serves something, for the timer while the window is hidden.
#include <algorithm>

#include "core/engine/TaskEngine.h"

namespace kelvaro {

DueMoments TaskEngine::dueMoments(TaskId task, TaskMode mode, int lead, std::int64_t from) {
    switch (mode) {
        case TaskMode::Daily:
            return dailyMoments(wallSecond(values_.time(task, keys::TaskMode1Time)), lead, from);
        case TaskMode::Weekly:
            return weeklyMoments(
                [&](int day) -> std::optional<std::int64_t> {
                    const Weekday& keys = weekdayOf(day);
                    if (config_.read(task, keys::weekdayOn(keys.flagKey)) != 1) return {};
                    return wallSecond(values_.time(task, keys::weekdayTime(keys.timeKey)));
                },
                lead, from);
        default:
            return oneTimeMoments(wallSecond(values_.oneTimeMoment(task)), lead);
    }
}

std::vector<TaskEngine::DueEvent> TaskEngine::dueEvents(TaskId task, std::int64_t first,
                                                        std::int64_t second) {
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    if (mode == TaskMode::None || mode == TaskMode::Other) return {};
    // A condition keeps its own clock: sampled here, it fires through its own steps.
    if (mode == TaskMode::Condition) {
        sampleCondition(task, false);
        return {};
    }
    const int lead = values_.lead(task);
    values_.actionCode(task);  // an action that does not read must not come due
    if (mode == TaskMode::Delay) return dueOfDelay(task, lead, second);
    return dueInWallSeconds(task, mode, lead, std::max(first, state(task).startedSecond), second);
}

// Every moment is served in the tick of the second before it, but for the one-time action,
// which is served in its own second or late.
std::vector<TaskEngine::DueEvent> TaskEngine::dueInWallSeconds(TaskId task, TaskMode mode,
                                                               int lead, std::int64_t first,
                                                               std::int64_t second) {
    using Kind = DueEvent::Kind;
    std::vector<DueEvent> events;
    if (mode == TaskMode::OneTime) {
        const DueMoments due = dueMoments(task, mode, lead, first + 1);
        if (due.tip && *due.tip - 1 >= first && *due.tip - 1 <= second)
            events.push_back({Kind::Tip, task, *due.tip - 1, *due.tip});
        if (second >= *due.action)
            events.push_back({Kind::OneTimeAction, task, *due.action, *due.action});
        return events;
    }
    for (std::int64_t from = first + 1; from <= second + 1;) {
        const DueMoments due = dueMoments(task, mode, lead, from);
        const std::int64_t next = std::min(due.action.value_or(second + 2), due.tip.value_or(second + 2));
        if (next > second + 1) break;
        if (due.action == next) events.push_back({Kind::Action, task, next - 1, next});
        if (due.tip == next) events.push_back({Kind::Tip, task, next - 1, next});
        from = next + 1;
    }
    return events;
}

// A delay's moments are counts on the awake clock; the second given is the wall second in
// which each was reached, as far back as the count has gone past it.
std::vector<TaskEngine::DueEvent> TaskEngine::dueOfDelay(TaskId task, int lead,
                                                         std::int64_t second) {
    using Kind = DueEvent::Kind;
    const DelayCount& delay = state(task).delay;
    if (delay.totalSeconds <= 0) return {};  // started in another mode
    const std::int64_t counted = countedSeconds(delay, awake_.awakeMs());
    const DueMoments due = delayMoments(delay, lead);
    std::vector<DueEvent> events;
    if (due.tip && counted >= *due.tip)
        events.push_back({Kind::Tip, task, second - (counted - *due.tip), *due.tip});
    if (counted >= *due.action)
        events.push_back({Kind::DelayAction, task, second - (counted - *due.action), *due.action});
    return events;
}

// Asks what the tick asks, so a report of the moment cannot differ from the firing.
std::optional<std::int64_t> TaskEngine::nextActionSecond(TaskId task) {
    if (!state(task).running) return std::nullopt;
    const ConfigFile::Moment moment(config_);
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    if (!isSetMode(mode)) return std::nullopt;
    if (mode == TaskMode::Condition) {
        const auto condition = conditionStatus(task);
        if (!condition || !condition->secondsLeft) return std::nullopt;
        return currentSecond() + *condition->secondsLeft;
    }
    try {
        if (mode != TaskMode::Delay)
            return dueMoments(task, mode, values_.lead(task), currentSecond() + 1).action;
        // The wall second in which the awake clock reaches the count's end.
        const DelayCount& delay = state(task).delay;
        const std::int64_t endMs = toMilliseconds(clock_.now()) - awake_.awakeMs() +
                                   awakeMomentOfCount(delay, delay.totalSeconds);
        return wallSecond(fromMilliseconds(endMs));
    } catch (const BadStoredValue&) {
        return std::nullopt;  // the tick reports it
    }
}

// The first second whose tick has not come yet; after the clock was set back, this one.
std::int64_t TaskEngine::firstUnplayedSecond() const {
    const std::int64_t now = currentSecond();
    if (!lastSecond_ || *lastSecond_ > now) return now;
    return *lastSecond_ + 1;
}

NextDue TaskEngine::nextDue() {
    const ConfigFile::Moment moment(config_);
    NextDue next;
    const auto earliest = [](std::optional<std::int64_t>& into, std::optional<std::int64_t> value) {
        if (value && (!into || *value < *into)) into = value;
    };
    for (TaskId task : kTaskIds) {
        if (!state(task).running) continue;
        try {
            if (const auto due = nextDueOf(task)) {
                earliest(next.wallSecond, due->wallSecond);
                earliest(next.awakeMs, due->awakeMs);
            }
        } catch (const BadStoredValue&) {
            // Reported by the tick; such a task does not tick until the value reads.
        }
    }
    return next;
}

std::optional<NextDue> TaskEngine::nextDueOf(TaskId task) {
    const TaskMode mode = taskModeFromCode(config_.read(task, keys::TaskMode));
    if (mode == TaskMode::None || mode == TaskMode::Other) return std::nullopt;
    const int lead = values_.lead(task);
    const TaskState& ticking = state(task);
    if (mode == TaskMode::Condition) return nextConditionDue(ticking);
    if (mode == TaskMode::Delay) {
        if (ticking.delay.totalSeconds <= 0) return std::nullopt;
        const DueMoments due = delayMoments(ticking.delay, lead);
        const std::int64_t count = due.tip && ticking.tipServed != due.tip ? *due.tip : *due.action;
        return NextDue{std::nullopt, awakeMomentOfCount(ticking.delay, count)};
    }
    const std::int64_t from = std::max(firstUnplayedSecond(), ticking.startedSecond);
    const DueMoments due = dueMoments(task, mode, lead, mode == TaskMode::OneTime ? from : from + 1);
    std::optional<std::int64_t> tick;
    if (due.tip && *due.tip - 1 >= from) tick = *due.tip - 1;
    if (due.action) {
        const std::int64_t actionTick =
            mode == TaskMode::OneTime ? std::max(*due.action, from) : *due.action - 1;
        if (!tick || actionTick < *tick) tick = actionTick;
    }
    if (!tick) return std::nullopt;
    return NextDue{tick, std::nullopt};
}

}  // namespace kelvaro
