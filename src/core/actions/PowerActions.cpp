#include "core/actions/PowerActions.h"

#include "core/actions/ExitFlags.h"
#include "core/actions/TaskNotice.h"
#include "core/config/RunListLimit.h"
#include "core/config/Scramble.h"

namespace kelvaro {
namespace {

constexpr const char* kNtFamily = "Windows NT/2000/XP";
constexpr int kRunProgramList = 5;
constexpr int kTipOnly = 6;

}  // namespace

PowerActions::PowerActions(ConfigFile& config, ProgramState& state, PowerControl& power,
                           ProgramLauncher& launcher, MessageDialog& messages, TaskNotice& notice)
    : config_(config),
      state_(state),
      power_(power),
      launcher_(launcher),
      messages_(messages),
      notice_(notice) {}

void PowerActions::ExecuteTaskAction(const std::string& task) {
    const int runOption = config_.readInteger(task, "RunOption", 1);
    const int shutOption = config_.readInteger(task, "ShutOption", 1);
    enablePrivilegeOnNt();
    if (const auto flags = ExitFlags(runOption, shutOption)) {
        // Lets the close request that the session's end sends us really end the program.
        const int previous = state_.exitRequested;
        if (!power_.rehearses()) state_.exitRequested = 1;
        const ExitRequest request = ExitRequestFromFlags(*flags);
        power_.requestExit(request, [this, previous, request](const std::string& refusal) {
            if (refusal.empty()) return;
            // Left at 1, the next close of the shown window would quit both schedules.
            state_.exitRequested = previous;
            reportRefusal(request.action, refusal);
        });
    } else if (const auto action = SessionKeepingAction(runOption)) {
        // The session goes on: the close flag stays as it is.
        power_.requestExit({*action, true}, [this, action](const std::string& refusal) {
            if (!refusal.empty()) reportRefusal(*action, refusal);
        });
    } else if (runOption == kRunProgramList) {
        runProgramList(task);
    } else if (runOption == kTipOnly) {
        ShowTaskNotice(task);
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
    const int count = boundedRunListCount(config_.readInteger(task, "FileCount", 0));
    for (int i = 1; i <= count; ++i) {
        const std::string key = "FilePath" + std::to_string(i);
        launcher_.startProgram(UnscrambleText(config_.readString(task, key, "")));
    }
}

void PowerActions::reportRefusal(ExitAction action, const std::string& refusal) {
    messages_.look = MessageLook{};
    messages_.show(std::string("系统没有执行“") + ExitActionWord(action) + "”的请求（" + refusal +
                   "），程序将继续运行。");
}

}  // namespace kelvaro
