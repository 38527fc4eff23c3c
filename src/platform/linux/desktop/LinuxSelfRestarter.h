#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/SelfRestarter.h"

namespace kelvaro {

class LinuxSelfRestarter : public SelfRestarter {
public:
    bool restartAfterExit(const std::string& program,
                          const std::vector<std::string>& arguments) override;
};

// The helper for any process: it is known by its pid and start time, so a process that
// later reuses the pid does not keep the helper waiting.
bool restartAfterProcess(pid_t pid, const std::string& program,
                         const std::vector<std::string>& arguments = {});
bool startRestartHelper(pid_t pid, const std::string& startTime, const std::string& program,
                        const std::vector<std::string>& arguments = {});

// Field 22 of /proc/PID/stat: the process's start time since boot; empty when gone.
std::string processStartTime(pid_t pid);

}  // namespace kelvaro
