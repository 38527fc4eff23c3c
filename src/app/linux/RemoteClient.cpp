/*
 * Answers the Linux command line from two sources: a running copy reached through the
 * single-instance socket, or, without one, the status stored in the settings file that a start
 * from the given executable would use. SocketRunningCopy adapts SingleInstance::ask to the
 * RunningCopy interface, converting the request and the answer lines between std::string and Qt
 * types.
 */
#include "app/linux/RemoteClient.h"

#include <filesystem>

#include "core/app/RemoteCommands.h"
#include "core/config/ConfigFile.h"
#include "core/config/ConfigLocation.h"
#include "platform/linux/system/PosixFileSystem.h"
#include "platform/linux/system/SystemClock.h"

namespace kelvaro {

std::string settingsPathFor(const std::string& executablePath) {
    PosixFileSystem files;
    const std::string folder = std::filesystem::path(executablePath).parent_path().string();
    // decideConfigPath weighs the executable's folder (for example /opt/kelvaro, from
    // /opt/kelvaro/kelvaro) against the config home built from XDG_CONFIG_HOME and HOME.
    return decideConfigPath(folder, files,
                            resolveConfigHome(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString(),
                                              qEnvironmentVariable("HOME").toStdString()));
}

ProgramStatus storedStatusFor(const std::string& executablePath) {
    PosixFileSystem files;
    const ConfigFile config(files, settingsPathFor(executablePath));
    const SystemClock clock;
    return StoredStatus(config, clock);
}

std::optional<std::vector<std::string>> SocketRunningCopy::ask(
    const std::string& request, const std::function<bool(const std::string&)>& isLast,
    int timeoutMs) {
    // Each received line is turned back into std::string before the caller's isLast decides
    // whether the answer is complete.
    const auto lines = instance_.ask(
        QByteArray::fromStdString(request),
        [&isLast](const QByteArray& line) { return isLast(line.toStdString()); }, timeoutMs);
    // A copy that holds the lock runs, even when it cannot be reached: never "not running".
    if (!lines) return instance_.isRunning() ? std::optional(std::vector<std::string>{}) : std::nullopt;
    std::vector<std::string> answer;
    for (const QString& line : *lines) answer.push_back(line.toStdString());
    return answer;
}

}  // namespace kelvaro
