/*
 * Carries out a fired task's stored action and the menus' immediate power commands through
 * PowerControl. RunOption and ShutOption choose between a session-ending request that holds
 * ExitRequested through ExitRequestHold, a session-keeping request, the task's program list and
 * the notice. A refusal the system reports comes back through the request's callback and is shown
 * in the message box. Without watchAcceptedRequests, an accepted session end never gives the flag
 * back.
 */
#include "core/actions/PowerActions.h"

#include "core/actions/ExitFlags.h"
#include "core/actions/ExitRequestHold.h"
#include "core/actions/TaskNotice.h"
#include "core/config/RunList.h"
#include "core/shared/TaskKinds.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

constexpr const char* kNtFamily = "Windows NT/2000/XP";

}  // namespace

PowerActions::PowerActions(ConfigFile& config, ProgramState& state, PowerControl& power,
                           ProgramLauncher& launcher, MessageDialog& messages, TaskNotice& notice)
    : config_(config),
      state_(state),
      power_(power),
      launcher_(launcher),
      messages_(messages),
      notice_(notice) {}

void PowerActions::watchAcceptedRequests(const Clock& clock, CallLater later) {
    clock_ = &clock;
    later_ = std::move(later);
}

void PowerActions::ExecuteTaskAction(TaskId task) {
    // A damaged RunOption does nothing: read as the missing key's 1, a hand-edited reminder
    // would power the machine off.
    const auto stored = config_.readValidInteger(task, keys::RunOption);
    if (!stored) return;
    const int runOption = *stored;
    const int shutOption = config_.read(task, keys::ShutOption);
    // The privilege is enabled only when the family text equals the NT family text exactly.
    enablePrivilegeOnNt();
    // ExitFlags yields flags only for options that end the session; for any other option the
    // branches below are tried.
    if (const auto flags = ExitFlags(runOption, shutOption)) {
        // Left at 1 after the session stays, the next close of the shown window would quit
        // both schedules.
        auto hold = std::make_shared<ExitRequestHold>(state_.exitRequested);
        const ExitRequest request = ExitRequestFromFlags(*flags);
        // The hold is shared into this callback and from there into the delayed check, so it lives
        // until the last of them has run.
        power_.requestExit(request, [this, hold, request](const std::string& refusal) {
            if (!refusal.empty()) {
                hold->refused();
                // A refusal gives the flag back at once, then tells the user that the program goes
                // on.
                return reportRefusal(request.action, refusal);
            }
            // A rehearsal ends nothing: the flag goes back at once.
            if (power_.rehearses()) return hold->refused();
            // With no clock or scheduler set, the hold is dropped without giving back, and
            // ExitRequested stays at 1.
            if (!clock_ || !later_) return;
            hold->accepted(clock_->now());
            // About a minute later the check runs; if the program is still running then, the
            // session stayed and the hold gives the flag back.
            later_([this, hold] { hold->checkStillRunning(clock_->now()); });
        });
        return;
    }
    if (const auto action = SessionKeepingAction(runOption)) {
        // The session goes on: the close flag stays as it is.
        power_.requestExit({*action, true}, [this, action](const std::string& refusal) {
            if (!refusal.empty()) reportRefusal(*action, refusal);
        });
        return;
    }
    // Any other run option, unknown codes included, does nothing.
    switch (taskActionFromCode(runOption)) {
        case TaskAction::RunPrograms:
            return runProgramList(task);
        case TaskAction::TipOnly:
            return ShowTaskNotice(task);
        default:
            return;
    }
}

void PowerActions::ShowTaskNotice(TaskId task) {
    notice_.ShowTaskNotice(task);
}

std::string PowerActions::GetOSFamily() const {
    return power_.osFamily();
}

void PowerActions::EnableShutdownPrivilege() {
    power_.enableShutdownPrivilege();
}

void PowerActions::powerOffNow() {
    // Forced, without reading any setting.
    requestExit(EWX_POWEROFF + EWX_FORCE);
}
void PowerActions::restartNow() {
    requestExit(EWX_REBOOT + EWX_FORCE);
}
void PowerActions::logOffNow() {
    requestExit(EWX_LOGOFF + EWX_FORCE);
}

void PowerActions::enablePrivilegeOnNt() {
    if (GetOSFamily() == kNtFamily) EnableShutdownPrivilege();
}

void PowerActions::requestExit(int flags) {
    enablePrivilegeOnNt();
    const ExitRequest request = ExitRequestFromFlags(flags);
    power_.requestExit(request, [this, request](const std::string& refusal) {
        if (!refusal.empty()) reportRefusal(request.action, refusal);
    });
}

void PowerActions::runProgramList(TaskId task) {
    // Starts each program of the task's stored run list in turn.
    for (const std::string& program : loadRunList(config_, task)) launcher_.startProgram(program);
}

void PowerActions::reportRefusal(ExitAction action, const std::string& refusal) {
    // The look is reset first, so a style set for an earlier message does not carry over to this
    // one.
    messages_.look = MessageLook{};
    messages_.show(trf("系统没有执行“%1”的请求（%2），程序将继续运行。",
                       {ExitActionWord(action), refusal}));
}

}  // namespace kelvaro
