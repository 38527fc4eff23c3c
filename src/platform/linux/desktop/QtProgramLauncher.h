/*
 * Declares the launcher that starts a program by absolute path, detached, with its standard
 * streams discarded.
 */
#pragma once
#include "platform/ProgramLauncher.h"

namespace kelvaro {

class QtProgramLauncher : public ProgramLauncher {
public:
    bool startProgram(const std::string& path) override;
};

}  // namespace kelvaro
