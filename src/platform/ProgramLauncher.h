#pragma once
// Starts programs of a task's run list.
#include <string>

namespace kelvaro {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts exactly that file, without a shell or arguments, detached, with null standard
    // streams. Only an absolute path to a regular executable file starts; false otherwise.
    virtual bool startProgram(const std::string& path) = 0;
};

}  // namespace kelvaro
