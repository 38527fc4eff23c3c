#pragma once
// The command line's side on Linux: the running copy behind its private socket, and the
// status a copy that is not running would have.
#include <string>

#include "core/app/TaskStatusReport.h"
#include "platform/RunningCopy.h"
#include "platform/linux/desktop/SingleInstance.h"

namespace kelvaro {

// The settings file a start from this executable uses (decided as the first copy does).
std::string settingsPathFor(const std::string& executablePath);

// What the settings file of that start says, as --status prints it without a running copy.
ProgramStatus storedStatusFor(const std::string& executablePath);

class SocketRunningCopy : public RunningCopy {
public:
    explicit SocketRunningCopy(const SingleInstance& instance) : instance_(instance) {}
    std::optional<std::vector<std::string>> ask(
        const std::string& request, const std::function<bool(const std::string&)>& isLast,
        int timeoutMs) override;

private:
    const SingleInstance& instance_;
};

}  // namespace kelvaro
