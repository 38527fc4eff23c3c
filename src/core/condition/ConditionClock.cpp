/*
 * Times how long a condition has held within one start of a task and turns each sample into steps:
 * show the notice, withdraw it, or fire. start resets every field, and observe is fed each sample
 * with the moment the condition began to hold, or none when it is broken. The queries heldAt,
 * leftAt and nextStepAt read the same fields for display and for deciding when to sample next.
 * observe does nothing before start or after the clock has fired.
 */
#include "core/condition/ConditionClock.h"

#include <algorithm>

namespace kelvaro {

ConditionClock::ConditionClock(ConditionTime hold, std::optional<ConditionTime> lead)
    : hold_(std::max(hold, ConditionTime{0})), lead_(lead) {}

void ConditionClock::start(ConditionTime at) {
    startedAt_ = at;
    holdingSince_.reset();
    noticeShownAt_.reset();
    fired_ = false;
}

void ConditionClock::stop() {
    startedAt_.reset();
    holdingSince_.reset();
    noticeShownAt_.reset();
}

std::optional<ConditionTime> ConditionClock::noticeHeld() const {
    // For example, a hold of 10 minutes with a lead of 2 shows the notice at 8 minutes held. A
    // lead that is missing, zero or below, or not shorter than the hold gives no notice.
    if (!lead_ || *lead_ <= ConditionTime{0} || *lead_ >= hold_) return std::nullopt;
    return hold_ - *lead_;
}

std::optional<ConditionTime> ConditionClock::fireAt() const {
    if (!holdingSince_) return std::nullopt;
    const ConditionTime due = *holdingSince_ + hold_;
    // For example, holding since 0 with a hold of 10 and a lead of 2, a notice shown late at 9
    // pushes the action to the larger of 10 and 11, which is 11.
    return noticeShownAt_ ? std::max(due, *noticeShownAt_ + *lead_) : due;
}

ConditionSteps ConditionClock::observe(ConditionTime at,
                                       std::optional<ConditionTime> holdingSince) {
    ConditionSteps steps;
    if (!startedAt_ || fired_) return steps;
    std::optional<ConditionTime> since;
    // A hold that began before the start is counted from the start.
    if (holdingSince) since = std::max(*holdingSince, *startedAt_);
    // Broken, or held again from a later beginning: something broke it in between.
    const bool broke = !since || (holdingSince_ && *since > *holdingSince_);
    holdingSince_ = since;
    if (broke && noticeShownAt_) {
        noticeShownAt_.reset();
        steps.withdrawNotice = true;
    }
    if (!since) return steps;
    const ConditionTime held = at - *since;
    // A sample that shows the notice returns before the fire check, so the action always comes on
    // a later sample, even when it is already overdue.
    if (const auto notice = noticeHeld(); notice && !noticeShownAt_) {
        if (held >= *notice) {
            noticeShownAt_ = at;
            steps.showNotice = true;
        }
        return steps;
    }
    // fireAt has a value here, since holdingSince_ was just set to since.
    if (at >= *fireAt()) {
        fired_ = true;
        steps.fire = true;
    }
    return steps;
}

std::optional<ConditionTime> ConditionClock::heldAt(ConditionTime now) const {
    if (!startedAt_ || !holdingSince_) return std::nullopt;
    // A now earlier than the holding start gives zero rather than a negative time.
    return std::max(now - *holdingSince_, ConditionTime{0});
}

std::optional<ConditionTime> ConditionClock::leftAt(ConditionTime now) const {
    if (!startedAt_) return std::nullopt;
    const auto due = fireAt();
    if (!due) return std::nullopt;
    return std::max(*due - now, ConditionTime{0});
}

std::optional<ConditionTime> ConditionClock::nextStepAt() const {
    if (!startedAt_ || fired_ || !holdingSince_) return std::nullopt;
    if (const auto notice = noticeHeld(); notice && !noticeShownAt_)
        return *holdingSince_ + *notice;
    return fireAt();
}

}  // namespace kelvaro
