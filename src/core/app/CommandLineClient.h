#pragma once
// A start with options, the same on every system: the help, the refusal of a bad option,
// or one command sent to the running copy and its answer; without a running copy, the
// status as the settings file has it. Each system prints the outcome on its console.
#include <functional>

#include "core/app/CommandLine.h"
#include "core/app/TaskStatusReport.h"
#include "platform/RunningCopy.h"

namespace kelvaro {

// Long enough for a command that waits on a busy window.
inline constexpr int kAnswerTimeoutMs = 10000;

// What a start prints, UTF-8 in whole lines, and its exit code.
struct CommandLineOutput {
    int exitCode = 0;
    std::string out;
    std::string error;
};

// `line` is anything but a plain run.
CommandLineOutput RunCommandLine(const CommandLine& line, RunningCopy& copy,
                                 const std::function<ProgramStatus()>& storedStatus);

}  // namespace kelvaro
