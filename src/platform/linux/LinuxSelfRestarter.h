#pragma once
#include "platform/SelfRestarter.h"

namespace kelvaro {

class LinuxSelfRestarter : public SelfRestarter {
public:
    bool restartAfterExit(pid_t pid, const std::string& program) override;
};

// Field 22 of /proc/PID/stat: the process's start time since boot; empty when gone.
std::string processStartTime(pid_t pid);

}  // namespace kelvaro
