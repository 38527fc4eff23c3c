#pragma once
// The restart after the settings file vanished: the program ends, a helper brings it back.
#include <string>

#include "core/shared/MessageDialog.h"
#include "platform/SelfRestarter.h"

namespace kelvaro {

// When no helper can be left behind, the user learns that the program will not come back
// by itself instead of seeing it vanish.
void RestartSelf(SelfRestarter& restarter, const std::string& program, MessageDialog& messages);

}  // namespace kelvaro
