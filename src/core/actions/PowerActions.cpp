#include "core/actions/PowerActions.h"

#include "core/actions/ExitFlags.h"
#include "core/actions/ExitRequestHold.h"
#include "core/actions/TaskNotice.h"
#include "core/config/RunListLimit.h"
#include "core/config/Scramble.h"
#include "core/shared/TaskKinds.h"

namespace kelvaro {
namespace {

constexpr const char* kNtFamily = "Windows NT/2000/XP";

const char* actionWord(ExitAction action) {
    switch (action) {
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

void PowerActions::ExecuteTaskAction(const std::string& task) {
    const int runOption = config_.read(task, keys::RunOption);
    const int shutOption = config_.read(task, keys::ShutOption);
    enablePrivilegeOnNt();
    if (const auto flags = ExitFlags(runOption, shutOption)) {
        // Left at 1 after the session stays, the next close of the shown window would quit
        // both schedules.
        auto hold = std::make_shared<ExitRequestHold>(state_.exitRequested);
        const ExitRequest request = ExitRequestFromFlags(*flags);
        power_.requestExit(request, [this, hold, request](const std::string& refusal) {
            if (!refusal.empty()) {
                hold->refused();
                return reportRefusal(request.action, refusal);
            }
            if (!clock_ || !later_) return;
            hold->accepted(clock_->now());
            later_([this, hold] { hold->checkStillRunning(clock_->now()); });
        });
        return;
    }
    switch (taskActionFromCode(runOption)) {
        case TaskAction::RunPrograms:
            return runProgramList(task);
        case TaskAction::TipOnly:
            return ShowTaskNotice(task);
        default:
            return;
    }
}

void PowerActions::ShowTaskNotice(const std::string& task) {
    notice_.ShowTaskNotice(task);
}

std::string PowerActions::GetOSFamily() const {
    return power_.osFamily();
}

void PowerActions::EnableShutdownPrivilege() {
    power_.enableShutdownPrivilege();
}

void PowerActions::N5Click() {
    requestExit(EWX_POWEROFF + EWX_FORCE);
}
void PowerActions::N6Click() {
    requestExit(EWX_REBOOT + EWX_FORCE);
}
void PowerActions::N7Click() {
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

void PowerActions::runProgramList(const std::string& task) {
    const int count = boundedRunListCount(config_.read(task, keys::FileCount));
    for (int i = 1; i <= count; ++i) {
        const std::string key = keys::filePathKey(i);
        launcher_.startProgram(UnscrambleText(config_.read(task, keys::filePath(key))));
    }
}

void PowerActions::reportRefusal(ExitAction action, const std::string& refusal) {
    messages_.look = MessageLook{};
    messages_.show(std::string("系统没有执行“") + actionWord(action) + "”的请求（" + refusal +
                   "），程序将继续运行。");
}

}  // namespace kelvaro
