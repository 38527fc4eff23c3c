#pragma once
// Program-wide state created at start-up and shared by every window.
#include <string>
#include <vector>

#include "core/shared/Task.h"

namespace kelvaro {

struct ProgramState {
    std::string executablePath;  // full path of the running executable
    // The arguments this copy was started with, without the program's name, as given: a
    // restart passes them on.
    std::vector<std::string> startArguments;
    std::string configPath;      // the settings file, decided once per start
    std::string versionText;
    int hotKeyId = 0;
    // 1: a close request really ends the program; 0: it hides the window to the tray.
    int exitRequested = 0;
    // A quit has begun: no task fires and no start-up step runs any more.
    bool quitting = false;
    // The task that the task settings dialog and the run-file list work on.
    TaskId taskIdentifier = TaskId::Task1;
};

}  // namespace kelvaro
