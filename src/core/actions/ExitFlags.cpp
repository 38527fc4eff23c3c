#include "core/actions/ExitFlags.h"

#include "core/shared/TaskKinds.h"

namespace kelvaro {
namespace {

int baseFlags(ExitAction action) {
    switch (action) {
        case ExitAction::LogOff:
            return EWX_LOGOFF;
        case ExitAction::Halt:
            return EWX_SHUTDOWN;
        case ExitAction::Reboot:
            return EWX_REBOOT;
        case ExitAction::PowerOff:
            break;
    }
    return EWX_POWEROFF;
}

}  // namespace

std::optional<int> ExitFlags(int runOption, int shutOption) {
    const auto exit = taskActionInfo(taskActionFromCode(runOption)).exit;
    if (!exit) return std::nullopt;
    return baseFlags(*exit) + (shutOption == 1 ? EWX_FORCE : 0);
}

ExitRequest ExitRequestFromFlags(int flags) {
    ExitRequest request;
    request.force = (flags & EWX_FORCE) != 0;
    if (flags & EWX_POWEROFF)
        request.action = ExitAction::PowerOff;
    else if (flags & EWX_REBOOT)
        request.action = ExitAction::Reboot;
    else if (flags & EWX_SHUTDOWN)
        request.action = ExitAction::Halt;
    else
        request.action = ExitAction::LogOff;
    return request;
}

}  // namespace kelvaro
