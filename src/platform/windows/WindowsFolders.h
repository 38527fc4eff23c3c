#pragma once
// The folders the program's files go to on Windows, in UTF-8.
#include <string>

namespace kelvaro {

std::string executableFolder();  // without a trailing backslash
std::string roamingAppDataFolder();  // %APPDATA%, empty when the system names none

}  // namespace kelvaro
