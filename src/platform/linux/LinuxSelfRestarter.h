#pragma once
#include "platform/SelfRestarter.h"

namespace kelvaro {

class LinuxSelfRestarter : public SelfRestarter {
public:
    bool restartAfterExit(pid_t pid, const std::string& program) override;
};

// Writes and starts the helper for a process known by its pid and start time.
bool startRestartHelper(pid_t pid, const std::string& startTime, const std::string& program);

// Field 22 of /proc/PID/stat: the process's start time since boot; empty when gone.
std::string processStartTime(pid_t pid);

}  // namespace kelvaro
