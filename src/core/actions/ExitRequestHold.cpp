/*
 * Holds a shared flag at kSet while an exit request is pending, and gives the earlier value back
 * once, either on refusal or kGiveBackMs after acceptance.
 */
#include "core/actions/ExitRequestHold.h"

namespace kelvaro {

ExitRequestHold::ExitRequestHold(int& flag) : flag_(flag), previous_(flag) {
    flag_ = kSet;
}

void ExitRequestHold::refused() {
    giveBack();
}

void ExitRequestHold::accepted(DateTime now) {
    accepted_ = true;
    acceptedAtMs_ = toMilliseconds(now);
}

void ExitRequestHold::checkStillRunning(DateTime now) {
    if (accepted_ && toMilliseconds(now) - acceptedAtMs_ >= kGiveBackMs) giveBack();
}

void ExitRequestHold::giveBack() {
    if (settled_) return;
    settled_ = true;
    // The flag is left alone if something else changed it in the meantime.
    if (flag_ == kSet) flag_ = previous_;
}

}  // namespace kelvaro
