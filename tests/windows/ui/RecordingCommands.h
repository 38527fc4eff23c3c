#pragma once
// Stands in for the core's dispatcher behind a Win32 main window: records what its
// controls and menus ask for (not the window's own show and restore events) and answers the
// close query as told.
#include <string>
#include <vector>

#include "core/app/CommandDispatcher.h"

namespace kelvaro::win32 {

class RecordingCommands : public CommandSink {
public:
    std::vector<Command> commands;
    bool closeAllowed = false;
    int closeQueries = 0;
    int closes = 0;
    void run(Command command) override {
        if (command == Command::WindowShown || command == Command::WindowRestored) return;
        commands.push_back(command);
    }
    void runSoon(Command command) override { commands.push_back(command); }
    std::string beginQuit() override { return {}; }
    bool mayClose() override {
        ++closeQueries;
        return closeAllowed;
    }
    void closing() override { ++closes; }
};

}  // namespace kelvaro::win32
