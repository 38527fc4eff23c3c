#pragma once
// Where ShutDown.Dat lives, decided once per start: beside the executable (the portable
// layout) only where its folder takes new files, since every write renames a new file over
// the old one; else in the user's config folder.
#include <string>

#include "platform/FileSystem.h"

namespace kelvaro {

inline constexpr const char* kConfigFileName = "ShutDown.Dat";

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
std::string resolveConfigHome(const std::string& xdgConfigHome, const std::string& home);

// Creates <configHome>/kelvaro when the file goes there, and the file itself as a copy of
// one beside the executable, which is never written then. A folder that cannot be created
// shows up later as a failed write naming the file; a copy that fails leaves the file beside
// the executable in use, so that no setting is lost.
std::string decideConfigPath(const std::string& executableDir, FileSystem& files,
                             const std::string& configHome);

}  // namespace kelvaro
