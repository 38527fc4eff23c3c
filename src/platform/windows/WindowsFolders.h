#pragma once
// The folders the program's files go to on Windows, in UTF-8.
#include <string>

#include "platform/FileSystem.h"

namespace kelvaro {

std::string executableFolder();  // without a trailing backslash
std::string roamingAppDataFolder();  // %APPDATA%, empty when the system names none
// Beside the executable when the file is there or can be made there, else
// %APPDATA%\Kelvaro\ShutDown.Dat.
std::string windowsConfigPath(const std::string& executableDir, FileSystem& files);

}  // namespace kelvaro
