#pragma once
// Starts a run-list program by CreateProcessW: that file itself, no shell, no arguments.
#include "platform/ProgramLauncher.h"

namespace kelvaro {

class WindowsProgramLauncher : public ProgramLauncher {
public:
    bool startProgram(const std::string& path) override;
};

}  // namespace kelvaro
