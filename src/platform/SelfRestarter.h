#pragma once
// Starts the program again once the running process has ended.
#include <sys/types.h>
#include <string>

namespace kelvaro {

class SelfRestarter {
public:
    virtual ~SelfRestarter() = default;
    // Leaves behind a detached helper that waits until process `pid` (identified by its
    // start time too, so a reused pid does not count) has ended, then starts `program`
    // and removes itself. False when the helper could not be written or started.
    virtual bool restartAfterExit(pid_t pid, const std::string& program) = 0;
};

}  // namespace kelvaro
