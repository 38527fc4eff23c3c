#pragma once
// The restart after the settings file vanished: the program ends, a helper brings it back.
#include <string>

#include "core/shared/MessageDialog.h"
#include "core/shared/ProgramState.h"
#include "platform/SelfRestarter.h"

namespace kelvaro {

// The new copy runs as this one was started: a rehearsal stays a rehearsal, a start with the
// session stays hidden. When no helper can be left behind, the user learns that the program
// will not come back by itself instead of seeing it vanish.
void RestartSelf(SelfRestarter& restarter, const ProgramState& state, MessageDialog& messages);

}  // namespace kelvaro
