#pragma once
// The folders the program's files go to on Windows, in UTF-8.
#include <string>

#include "platform/FileSystem.h"

namespace kelvaro {

std::string executableFolder();  // without a trailing backslash
std::string roamingAppDataFolder();  // %APPDATA%, empty when the system names none
// Beside the executable where its folder takes new files, else <appData>\Kelvaro\ShutDown.Dat
// (%APPDATA%), first copied from one beside the executable.
std::string windowsConfigPath(const std::string& executableDir, FileSystem& files,
                              const std::string& appData);

}  // namespace kelvaro
