/*
 * Turns each exit request into a rehearsal notice naming the action, then reports it accepted with
 * an empty refusal, so no session ends.
 */
#include "core/actions/RehearsalPowerControl.h"

#include "core/actions/ExitFlags.h"
#include "translation/Translation.h"

namespace kelvaro {

void RehearsalPowerControl::requestExit(const ExitRequest& request, Outcome done) {
    notice_(noticeText(request.action));
    done({});
}

std::string RehearsalPowerControl::noticeText(ExitAction action) {
    return trf("演习：此时将执行“%1”", {ExitActionWord(action)});
}

}  // namespace kelvaro
