#pragma once
// Starts the program again once this process has ended.
#include <string>
#include <vector>

namespace kelvaro {

class SelfRestarter {
public:
    virtual ~SelfRestarter() = default;
    // Leaves behind a detached helper that waits until this process has ended, then starts
    // `program` with `arguments` (without the program's own name) and removes itself. False
    // when the helper could not be written or started.
    virtual bool restartAfterExit(const std::string& program,
                                  const std::vector<std::string>& arguments) = 0;
};

}  // namespace kelvaro
