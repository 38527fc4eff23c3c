#pragma once
// What the program is asked to do by its arguments: run (the first copy, or show it), or
// send one command to the running copy.
#include <string>
#include <vector>

namespace kelvaro {

enum class RemoteVerb { Status, Start, Stop, Pause, Show, Quit };

struct RemoteCommand {
    RemoteVerb verb = RemoteVerb::Status;
    int task = 0;       // 1 or 2 for start, stop and pause
    bool json = false;  // status only
    friend bool operator==(const RemoteCommand&, const RemoteCommand&) = default;
};

struct CommandLine {
    enum class Kind { Run, Help, Remote, Invalid };
    Kind kind = Kind::Run;
    bool rehearse = false;
    RemoteCommand remote;
    std::string error;  // Invalid only
    // Run only: the plain arguments ("/autorun", the start with the session), options removed.
    std::vector<std::string> runArguments;
};

inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNotRunning = 3;

// `arguments` without the program's own name. Words that are not "--" options ("/autorun",
// the toolkit's single-dash options) are kept for the run as before; beside a command for
// the running copy they are refused.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string CommandLineHelp();

}  // namespace kelvaro
