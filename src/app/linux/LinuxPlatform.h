#pragma once
// The services of a Linux desktop session. Needs the running QApplication.
#include <string>

#include "platform/Platform.h"

namespace kelvaro {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string configHomeFromEnvironment();

Platform makeLinuxPlatform(const std::string& configHome);

}  // namespace kelvaro
