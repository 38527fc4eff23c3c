#include "core/actions/RehearsalPowerControl.h"

#include "core/actions/ExitFlags.h"

namespace kelvaro {

void RehearsalPowerControl::requestExit(const ExitRequest& request, Outcome done) {
    notice_(noticeText(request.action));
    done({});
}

std::string RehearsalPowerControl::noticeText(ExitAction action) {
    return std::string("演习：此时将执行“") + ExitActionWord(action) + "”";
}

}  // namespace kelvaro
