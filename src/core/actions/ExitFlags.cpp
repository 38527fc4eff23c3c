#include "core/actions/ExitFlags.h"

#include "core/shared/SessionActions.h"

namespace kelvaro {

std::optional<int> ExitFlags(int runOption, int shutOption) {
    static constexpr int kBaseFlags[] = {EWX_POWEROFF, EWX_REBOOT, EWX_LOGOFF, EWX_SHUTDOWN};
    if (runOption < 1 || runOption > 4) return std::nullopt;
    const int force = shutOption == 1 ? EWX_FORCE : 0;
    return kBaseFlags[runOption - 1] + force;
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

std::optional<ExitAction> SessionKeepingAction(int runOption) {
    switch (runOption) {
        case kSuspendAction:
            return ExitAction::Suspend;
        case kHibernateAction:
            return ExitAction::Hibernate;
        case kLockAction:
            return ExitAction::Lock;
        default:
            return std::nullopt;
    }
}

const char* ExitActionWord(ExitAction action) {
    switch (action) {
        case ExitAction::Suspend:
            return "睡眠";
        case ExitAction::Hibernate:
            return "休眠";
        case ExitAction::Lock:
            return "锁定";
        case ExitAction::LogOff:
            return "注销";
        case ExitAction::Reboot:
            return "重启";
        case ExitAction::Halt:
        case ExitAction::PowerOff:
            break;
    }
    return "关机";
}

}  // namespace kelvaro
