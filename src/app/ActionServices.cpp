/*
 * Builds the notice popups, sound cue, task notice and power actions over the program's settings,
 * state and message box, each later one taking the earlier ones.
 */
#include "app/ActionServices.h"

#include "core/actions/SelfRestart.h"

namespace kelvaro {

ActionServices::ActionServices(ConfigFile& config, ProgramState& state, const FileSystem& files,
                               MessageDialog& messages, TaskControl& tasks)
    : state_(state),
      messages_(messages),
      popups_(PopupContext{board_, tasks, workArea_}),
      sound_(config, files, player_, state.executablePath),
      notice_(config, popups_, sound_),
      actions_(config, state, power_, launcher_, messages, notice_) {}

// Hands the stored executable path to the shared restart routine.
void ActionServices::RestartSelf() {
    kelvaro::RestartSelf(restarter_, state_.executablePath, messages_);
}

}  // namespace kelvaro
