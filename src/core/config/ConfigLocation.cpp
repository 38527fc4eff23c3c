/*
 * Chooses the settings file's path once per start: beside the executable when that folder is
 * writable, else in a kelvaro folder under the config home. An existing file beside the executable
 * is copied there first unless a per-user file already exists.
 */
#include "core/config/ConfigLocation.h"

namespace kelvaro {

namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    // An empty folder gives the bare name, so the path stays relative.
    if (folder.empty()) return name;
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

}  // namespace

std::string resolveConfigHome(const std::string& xdgConfigHome, const std::string& home) {
    // Relative values are invalid by the XDG rules and must be ignored.
    if (xdgConfigHome.starts_with('/')) return xdgConfigHome;
    return joinPath(home, ".config");
}

std::string decideConfigPath(const std::string& executableDir, FileSystem& files,
                             const std::string& configHome) {
    const std::string beside = joinPath(executableDir, kConfigFileName);
    if (files.isWritableDirectory(executableDir)) return beside;
    const std::string folder = joinPath(configHome, "kelvaro");
    files.createDirectories(folder);
    const std::string perUser = joinPath(folder, kConfigFileName);
    // An existing per-user file wins; with no file beside the executable there is nothing to copy.
    if (files.fileExists(perUser) || !files.fileExists(beside)) return perUser;
    const auto portable = files.readFile(beside);
    // An unreadable portable file stays in use, so the program does not start with empty per-user
    // settings.
    if (!portable) return beside;
    try {
        files.writeFileAtomic(perUser, *portable);
    } catch (const FileWriteError&) {
        return beside;
    }
    return perUser;
}

}  // namespace kelvaro
