/*
 * Translates a task's stored action code into exit flags, turns those flags into the ExitRequest
 * the platform carries out, and names each exit action for notices. Actions that end the session
 * go through ExitFlags and then ExitRequestFromFlags; suspend, hibernate and lock go through
 * SessionKeepingAction instead.
 */
#include "core/actions/ExitFlags.h"

#include "core/shared/TaskKinds.h"
#include "translation/Translation.h"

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
        case ExitAction::Suspend:
        case ExitAction::Hibernate:
        case ExitAction::Lock:
            break;
    }
    // PowerOff and the session-keeping actions fall through to power off; ExitFlags never passes
    // the latter here.
    return EWX_POWEROFF;
}

}  // namespace

std::optional<int> ExitFlags(int runOption, int shutOption) {
    const auto exit = taskActionInfo(taskActionFromCode(runOption)).exit;
    if (!exit || keepsSession(*exit)) return std::nullopt;
    // The bits are distinct, so adding works as OR. Reboot with close mode 1 gives 2 + 4 = 6; with
    // mode 0 it gives 2.
    return baseFlags(*exit) + (shutOption == 1 ? EWX_FORCE : 0);
}

ExitRequest ExitRequestFromFlags(int flags) {
    ExitRequest request;
    request.force = (flags & EWX_FORCE) != 0;
    // Power off, the highest bit, is tested first. Flags 6 give force and Reboot; flags 4 give
    // force and LogOff.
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
    const auto exit = taskActionInfo(taskActionFromCode(runOption)).exit;
    // For an action that has an exit, exactly one of this function and ExitFlags returns a value.
    if (exit && keepsSession(*exit)) return exit;
    return std::nullopt;
}

std::string ExitActionWord(ExitAction action) {
    switch (action) {
        case ExitAction::Suspend:
            return tr("睡眠");
        case ExitAction::Hibernate:
            return tr("休眠");
        case ExitAction::Lock:
            return tr("锁定");
        case ExitAction::LogOff:
            return tr("注销");
        case ExitAction::Reboot:
            return tr("重启");
        case ExitAction::Halt:
        case ExitAction::PowerOff:
            break;
    }
    return tr("关机");
}

}  // namespace kelvaro
