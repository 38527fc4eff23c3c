#pragma once
// Where ShutDown.Dat lives on Windows: beside the executable where its folder takes new
// files, else <appData>\Kelvaro\ShutDown.Dat (%APPDATA%), first copied from one beside the
// executable.
#include <string>

#include "core/config/ConfigLocation.h"

namespace kelvaro {

inline std::string windowsConfigPath(const std::string& executableDir, FileSystem& files,
                                     const std::string& appData) {
    return decideConfigPath(executableDir, files, appData, "Kelvaro");
}

}  // namespace kelvaro
