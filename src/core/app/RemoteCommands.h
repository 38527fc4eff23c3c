#pragma once
// The running copy's side of the command line: each request line is one of the window's
// own actions (a task's start, stop or pause button, show, quit) or the status; nothing
// else can be asked, and every request gets an answer.
#include <string>

#include "core/app/CommandDispatcher.h"
#include "core/app/RemoteProtocol.h"
#include "core/app/TaskStatusReport.h"
#include "core/config/ConfigFile.h"
#include "core/engine/TaskEngine.h"
#include "core/shared/MessageCapture.h"

namespace kelvaro {

class RemoteCommands {
public:
    RemoteCommands(const ConfigFile& config, const Clock& clock, TaskEngine& engine,
                   MessageCapture& messages, CommandSink& commands, bool rehearsal);

    // One request line in, its encoded answer out.
    std::string answerLine(const std::string& line);
    RemoteAnswer handle(const RemoteCommand& command);
    ProgramStatus status() const;

private:
    RemoteAnswer start(int task);
    RemoteAnswer stop(int task);
    RemoteAnswer pause(int task);

    const ConfigFile& config_;
    const Clock& clock_;
    TaskEngine& engine_;
    MessageCapture& messages_;
    CommandSink& commands_;
    bool rehearsal_;
};

// The status of a copy that is not running, from its settings file alone.
ProgramStatus StoredStatus(const ConfigFile& config, const Clock& clock);

}  // namespace kelvaro
