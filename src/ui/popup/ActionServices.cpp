/*
 * Builds the popup-side services from the shared configuration, program state, file system,
 * message dialog and task engine. Restarting passes this process's id and the recorded executable
 * path to the restarter and returns its result.
 */
#include "ui/popup/ActionServices.h"

#include <unistd.h>

namespace kelvaro {

ActionServices::ActionServices(ConfigFile& config, ProgramState& state, const FileSystem& files,
                               MessageDialog& messages, TaskEngine& engine)
    : state_(state),
      tasks_(engine),
      popups_(PopupContext{board_, tasks_, workArea_}),
      sound_(config, files, player_, state.executablePath),
      notice_(config, popups_, sound_),
      actions_(config, state, power_, launcher_, messages, notice_) {}

bool ActionServices::RestartSelf() {
    return restarter_.restartAfterExit(getpid(), state_.executablePath);
}

}  // namespace kelvaro
