#pragma once
// The condition's own clock: it runs while the condition holds, starts again from zero
// whenever the condition breaks, and says when the task's notice is to show, when it is
// to slide out again (the condition broke before the action) and when the action is due.
//
// Rules, each kept on purpose:
// - The clock counts from the task's start at the earliest: a machine left alone before
//   the task was started does not fire it at once.
// - A notice comes the lead before the action, for a lead shorter than the hold; else none,
//   as for a delay shorter than its lead.
// - The action never comes sooner than the lead after its notice showed: a notice whose
//   moment was passed unseen (the machine was asleep, a sample came late) shows first and
//   the action waits the lead after it.
// - Each start fires at most once.
#include <optional>

#include "core/condition/ConditionMeter.h"

namespace kelvaro {

struct ConditionSteps {
    bool withdrawNotice = false;  // the condition broke while the notice was up
    bool showNotice = false;
    bool fire = false;
    bool any() const { return withdrawNotice || showNotice || fire; }
};

class ConditionClock {
public:
    ConditionClock(ConditionTime hold, std::optional<ConditionTime> lead);

    void start(ConditionTime at);
    void stop();
    bool started() const { return startedAt_.has_value(); }

    // The condition as the latest sample found it: holding since then, or broken.
    ConditionSteps observe(ConditionTime at, std::optional<ConditionTime> holdingSince);

    // How long it has held by `now`, and how long until the action; none while broken.
    std::optional<ConditionTime> heldAt(ConditionTime now) const;
    std::optional<ConditionTime> leftAt(ConditionTime now) const;
    // When the next step falls due if the condition goes on holding: the moment a sample
    // is wanted. None while broken or once fired.
    std::optional<ConditionTime> nextStepAt() const;
    bool noticeShown() const { return noticeShownAt_.has_value(); }
    bool fired() const { return fired_; }

private:
    std::optional<ConditionTime> noticeHeld() const;  // the hold at which the notice shows
    std::optional<ConditionTime> fireAt() const;

    ConditionTime hold_;
    std::optional<ConditionTime> lead_;
    std::optional<ConditionTime> startedAt_;
    std::optional<ConditionTime> holdingSince_;
    std::optional<ConditionTime> noticeShownAt_;
    bool fired_ = false;
};

}  // namespace kelvaro
