// The condition mode of TaskEngine: a started task samples its condition every few seconds
// (or on the source's event), its clock decides the notice, its withdrawal and the action.
#include <algorithm>

#include "core/engine/TaskEngine.h"
#include "core/time/TimeText.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// The sampling period of a polled condition, in whole seconds.
constexpr ConditionTime kSamplePeriod = std::chrono::seconds(TaskEngine::kConditionSampleSeconds);
// A source that tells of its events needs no regular sample: only the clock's own steps.
constexpr ConditionTime kNoSample = ConditionTime::max();

std::string leftText(std::int64_t seconds) {
    // Example: 3725 seconds gives "01:02:05"; hours do not wrap at 24, so 100 hours shows as
    // TwoDigits(100).
    return TwoDigits(static_cast<int>(seconds / 3600)) + ":" +
           TwoDigits(static_cast<int>(seconds / 60 % 60)) + ":" +
           TwoDigits(static_cast<int>(seconds % 60));
}

}  // namespace

void TaskEngine::setConditionSources(ConditionSources* sources, Guard guard) {
    // The pointer is kept as given; when the guard is set, each event-driven sample runs through
    // it (see onEvent in armConditionEvents).
    conditions_ = sources;
    guard_ = std::move(guard);
}

std::optional<std::string> TaskEngine::conditionRefusal(const ConditionSettings& settings) {
    // The checks run in a fixed order: unknown kind, minutes range, threshold, the source the kind
    // needs, then the clock. The first failure's text is returned; nullopt means the task may
    // start.
    const auto has = [](const auto& source) { return source != nullptr; };
    if (settings.kind == ConditionKind::Other)
        return tr("条件触发模式中的条件无法识别，请重新设置任务后再尝试启动！");
    if (!conditionMinutesValid(settings.kind, settings.minutes))
        return settings.kind == ConditionKind::ProgramEnded
                   ? tr("程序结束后等待的时间必须在 0 到 999 分钟之间，请重新设置任务后再尝试启动！")
                   : tr("条件持续的时间必须在 1 到 999 分钟之间，请重新设置任务后再尝试启动！");
    // The threshold is checked only for kinds that usesThreshold names, and 0 or less is refused.
    if (usesThreshold(settings.kind) && settings.threshold < 1)
        return tr("条件触发的界限值必须大于 0，请重新设置任务后再尝试启动！");
    ConditionSources* sources = conditions_;
    switch (settings.kind) {
        case ConditionKind::NoInput:
            // The source must answer now, not just exist: an idle time that yields nothing refuses
            // the start.
            if (!sources || !has(sources->idle) || !sources->idle->idleTime())
                return tr("当前桌面不提供键盘和鼠标的空闲时间，无法监视“无人使用”，请选择其他条件！");
            break;
        case ConditionKind::ProgramEnded:
            if (settings.program.empty())
                return tr("请先设置要等待结束的程序名称，再尝试启动任务！");
            // The program must be running at the start, since the condition waits for it to end; a
            // count of 0 refuses.
            if (!sources || !has(sources->programs) ||
                sources->programs->countRunning(settings.program) == 0)
                return trf("没有找到正在运行的程序 %1，请先启动它再启动任务！", {settings.program});
            break;
        case ConditionKind::NetworkQuiet:
            if (!sources || !has(sources->network) || !sources->network->totalBytes())
                return tr("无法读取网络的流量，无法监视“网络空闲”，请选择其他条件！");
            break;
        case ConditionKind::ProcessorQuiet:
            if (!sources || !has(sources->processor) || !sources->processor->times())
                return tr("无法读取处理器的使用情况，无法监视“处理器空闲”，请选择其他条件！");
            break;
        case ConditionKind::Other:
            break;
    }
    // startCondition reads conditions_->clock right after this check, so no start goes ahead
    // without it.
    if (!sources || !has(sources->clock)) return tr("此计算机无法监视条件，请选择其他模式！");
    return std::nullopt;
}

// Refused: stopped with RunState 0, so that a restore does not refuse it at every start.
void TaskEngine::startCondition(TaskId task) {
    const ConditionSettings settings = values_.condition(task);
    if (const auto refusal = conditionRefusal(settings)) {
        stopButtonClick(task);
        dialog_.look.textColor = colors::kGreen;
        return dialog_.show(*refusal);
    }
    TaskState& started = state(task);
    const ConditionTime now = conditions_->clock->now();
    started.condition = std::make_unique<ConditionWatch>(settings, values_.lead(task), now);
    // The first sample is due at once; sampleCondition is then called with now = true, so it is
    // taken in any case.
    started.nextSample = now;
    markStarted(task, conditionStatusLine(task, startedWord()));
    // markStarted has already set running, which sampleCondition needs; armConditionEvents runs
    // after the first sample, because the program watch looks at the measured count.
    writeRunState(task, 1);
    sampleCondition(task, true);
    armConditionEvents();
}

std::string TaskEngine::conditionStatusLine(TaskId task, const std::string& word) {
    std::string phrase;
    try {
        phrase = conditionPhrase(values_.condition(task));
    } catch (const BadStoredValue& bad) {
        values_.report(bad);
        // If the stored condition does not parse, the raw stored minutes are shown instead of the
        // condition phrase.
        phrase = trf("%1 分钟后", {config_.read(task, keys::TaskMode5Minutes)});
    }
    return trf(" 状态：%1，%2%3", {word, phrase, GetActionWord(config_, task)});
}

std::optional<ConditionSample> TaskEngine::takeSample(const ConditionSettings& settings) {
    // Returns nullopt when the source has nothing to give now; a program-ended condition always
    // answers with a running count. The sources were checked present by conditionRefusal when the
    // watch was made.
    switch (settings.kind) {
        case ConditionKind::NoInput:
            if (const auto idle = conditions_->idle->idleTime()) return IdleSample{*idle};
            break;
        case ConditionKind::ProgramEnded:
            return ProgramSample{conditions_->programs->countRunning(settings.program)};
        case ConditionKind::NetworkQuiet:
            if (const auto bytes = conditions_->network->totalBytes()) return TrafficSample{*bytes};
            break;
        case ConditionKind::ProcessorQuiet:
            if (const auto times = conditions_->processor->times())
                return ProcessorSample{times->busy, times->total};
            break;
        case ConditionKind::Other:
            break;
    }
    return std::nullopt;
}

void TaskEngine::sampleCondition(TaskId task, bool now) {
    TaskState& ticking = state(task);
    if (!ticking.running || !ticking.condition || !conditions_) return;
    ConditionWatch& watch = *ticking.condition;
    const ConditionTime at = conditions_->clock->now();
    // With now = false (from the tick), a sample is taken only once nextSample is reached; with
    // now = true it is always taken.
    if (!now && at < ticking.nextSample) return;
    // A source that cannot answer now (the desktop went away) is asked again later.
    const auto sample = takeSample(watch.settings());
    ticking.lastSample = at;
    // A missing sample gives empty steps, so nothing is shown or fired, but lastSample and
    // nextSample still move on.
    const ConditionSteps steps = sample ? watch.observe(at, *sample) : ConditionSteps{};
    ticking.nextSample = ticking.conditionEvented ? kNoSample : at + kSamplePeriod;
    // Example: a polled task sampled at T whose watch has a step at T+2 s waits until T+2 s
    // instead of T plus the period; an evented task waits only for its step or for an event.
    if (const auto step = watch.nextStepAt()) ticking.nextSample = std::min(ticking.nextSample, *step);
    // Steps are served after nextSample is updated, because firing calls stopButtonClick, which
    // drops the watch.
    serveConditionSteps(task, steps);
}

void TaskEngine::serveConditionSteps(TaskId task, const ConditionSteps& steps) {
    // Raising noticeRound is how TaskControl::noticeRound tells the notice to take itself back.
    if (steps.withdrawNotice) ++state(task).noticeRound;
    if (steps.showNotice) actions_.ShowTaskNotice(task);
    if (steps.fire) {
        // The task is stopped before its action runs, so the watch is gone and cannot fire it a
        // second time.
        stopButtonClick(task);
        actions_.ExecuteTaskAction(task);
    }
}

// The tick that takes the next sample or the clock's next step.
std::optional<NextDue> TaskEngine::nextConditionDue(const TaskState& task) const {
    // An evented task with no pending clock step has no tick to ask for: only its events wake it.
    if (!task.condition || !conditions_ || task.nextSample == kNoSample) return std::nullopt;
    const auto wait = std::max(task.nextSample - conditions_->clock->now(), ConditionTime{0});
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    // Example: a wait of 1.2 s rounds up to 2, giving currentSecond() + 2; a wait of 0 still gives
    // + 1, so the due tick is never the current second.
    return NextDue{currentSecond() + std::max<std::int64_t>(seconds, 1), std::nullopt};
}

void TaskEngine::sampleConditionsNow() {
    // Every task is sampled at once; sampleCondition skips those that are not running or have no
    // watch.
    for (TaskId task : kTaskIds) sampleCondition(task, true);
    armConditionEvents();
}

// Input and a program's end are waited on where the system can tell of them; a task whose
// source can wait is sampled only on its events and at its clock's own steps.
void TaskEngine::armConditionEvents() {
    if (!conditions_) return;
    const auto onEvent = [this] {
        if (guard_)
            guard_([this] { sampleConditionsNow(); });
        else
            sampleConditionsNow();
    };
    // Only one task holds the input watch and one the program watch; a second task of the same
    // kind is polled.
    bool idleWatched = false;
    bool programWatched = false;
    for (TaskId task : kTaskIds) {
        TaskState& each = state(task);
        if (!each.running || !each.condition) continue;
        const ConditionSettings& settings = each.condition->settings();
        bool evented = false;
        if (settings.kind == ConditionKind::NoInput && !idleWatched && conditions_->idle) {
            evented = idleWatched = conditions_->idle->watchForInput(onEvent);
        } else if (settings.kind == ConditionKind::ProgramEnded && !programWatched &&
                   conditions_->programs && each.condition->measured().value_or(0) > 0) {
            // Only while it runs: after its end the clock's steps count it again.
            evented = programWatched =
                conditions_->programs->watchUntilEnded(settings.program, onEvent);
        } else if (settings.kind == ConditionKind::ProgramEnded && !programWatched) {
            // A program-ended task whose program is no longer counted, or with no program source,
            // is marked evented: only its clock's own steps sample it.
            evented = true;
        }
        if (evented) {
            // An evented task is sampled only at its watch's next step, or never while it has
            // none.
            each.nextSample = each.condition->nextStepAt().value_or(kNoSample);
        } else if (each.conditionEvented) {
            // A task that has just lost its event watch is sampled at once, so polling resumes
            // without waiting.
            each.nextSample = conditions_->clock->now();
        }
        each.conditionEvented = evented;
    }
    // Watches no running task uses any more are released.
    if (!idleWatched && conditions_->idle) conditions_->idle->stopWatching();
    if (!programWatched && conditions_->programs) conditions_->programs->stopWatching();
}

std::optional<double> TaskEngine::measuredNow(const TaskState& task) const {
    const auto measured = task.condition->measured();
    // Idle time goes on between two samples as long as no input broke it.
    if (measured && task.condition->settings().kind == ConditionKind::NoInput &&
        task.condition->leftAt(task.lastSample))
        return *measured + std::chrono::duration<double>(conditions_->clock->now() - task.lastSample).count();
    return measured;
}

std::optional<TaskEngine::ConditionStatus> TaskEngine::conditionStatus(TaskId task) const {
    const TaskState& each = state(task);
    if (!each.running || !each.condition || !conditions_) return std::nullopt;
    ConditionStatus status;
    status.kind = each.condition->settings().kind;
    status.measured = measuredNow(each);
    if (const auto left = each.condition->leftAt(conditions_->clock->now()))
        status.secondsLeft = (left->count() + 999) / 1000;
    return status;
}

void TaskEngine::showCondition(TaskId task, Showing showing) {
    const auto status = conditionStatus(task);
    if (!status || showing == Showing::Nothing) return;
    // shownLeft_ is kept current for any showing other than Nothing; only Panel fills the labels
    // below.
    if (status->secondsLeft) shownLeft_ = leftText(*status->secondsLeft);
    if (showing != Showing::Panel) return;
    // With no countdown, the hour, minute and second labels show 00 while the time-left label
    // shows that the condition is not met.
    const std::int64_t left = status->secondsLeft.value_or(0);
    view_.setLabel(PanelLabel::ConditionMeasured, measuredText(status->kind, status->measured));
    view_.setLabel(PanelLabel::ConditionTimeLeft,
                   status->secondsLeft ? leftText(left) : std::string(tr("条件未满足")));
    view_.setLabel(PanelLabel::ConditionHours, TwoDigits(static_cast<int>(left / 3600)));
    view_.setLabel(PanelLabel::ConditionMinutes, TwoDigits(static_cast<int>(left / 60 % 60)));
    view_.setLabel(PanelLabel::ConditionSeconds, TwoDigits(static_cast<int>(left % 60)));
}

void TaskEngine::showStoppedCondition(const std::string& word) {
    // Clears the measured value and puts the state word where the time left was shown.
    view_.setLabel(PanelLabel::ConditionMeasured, "");
    view_.setLabel(PanelLabel::ConditionTimeLeft, word);
    for (PanelLabel label :
         {PanelLabel::ConditionHours, PanelLabel::ConditionMinutes, PanelLabel::ConditionSeconds})
        view_.setLabel(label, "00");
}

}  // namespace kelvaro
