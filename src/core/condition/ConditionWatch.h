#pragma once
// One started condition task: its meter and its clock, built from its stored settings and
// its notice lead, fed the samples of its source.
#include <optional>

#include "core/condition/ConditionClock.h"
#include "core/condition/ConditionKinds.h"
#include "core/condition/ConditionMeter.h"

namespace kelvaro {

class ConditionWatch {
public:
    // leadMinutes: the task's TimeBeforeTip; a lead of 1 to 59 minutes can give a notice.
    ConditionWatch(const ConditionSettings& settings, int leadMinutes, ConditionTime startedAt);

    ConditionSteps observe(ConditionTime at, const ConditionSample& sample);

    const ConditionSettings& settings() const { return settings_; }
    // The last measured value (idle seconds, processes running, KB/s, percent).
    std::optional<double> measured() const { return meter_.last().value; }
    std::optional<ConditionTime> leftAt(ConditionTime now) const { return clock_.leftAt(now); }
    std::optional<ConditionTime> nextStepAt() const { return clock_.nextStepAt(); }
    bool noticeShown() const { return clock_.noticeShown(); }

private:
    ConditionSettings settings_;
    ConditionMeter meter_;
    ConditionClock clock_;
};

}  // namespace kelvaro
