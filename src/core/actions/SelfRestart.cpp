/*
 * Asks the restarter to bring the program back with the same path and arguments, and tells the
 * user when it cannot.
 */
#include "core/actions/SelfRestart.h"
#include "translation/Translation.h"

namespace kelvaro {

void RestartSelf(SelfRestarter& restarter, const ProgramState& state, MessageDialog& messages) {
    if (restarter.restartAfterExit(state.executablePath, state.startArguments)) return;
    messages.look = MessageLook{};
    messages.show(tr("程序无法自动重新启动，请在程序退出后手动运行本程序。"));
}

}  // namespace kelvaro
