/*
 * Builds one started condition task and feeds it: each sample goes through the meter, and only the
 * moment the condition began holding, or none while it is broken, reaches the clock, which was
 * started at the task's start.
 */
#include "core/condition/ConditionWatch.h"

namespace kelvaro {
namespace {

using std::chrono::minutes;

std::optional<ConditionTime> noticeLead(int leadMinutes) {
    if (leadMinutes < 1 || leadMinutes > 59) return std::nullopt;
    return minutes(leadMinutes);
}

}  // namespace

ConditionWatch::ConditionWatch(const ConditionSettings& settings, int leadMinutes,
                               ConditionTime startedAt)
    : settings_(settings),
      meter_(settings.kind, settings.threshold),
      clock_(minutes(settings.minutes), noticeLead(leadMinutes)) {
    clock_.start(startedAt);
}

ConditionSteps ConditionWatch::observe(ConditionTime at, const ConditionSample& sample) {
    return clock_.observe(at, meter_.read(at, sample).holdingSince);
}

}  // namespace kelvaro
