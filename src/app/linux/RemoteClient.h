#pragma once
// The command line's side: one command sent to the running copy, its answer printed.
#include <string>

#include "core/app/CommandLine.h"
#include "platform/linux/desktop/SingleInstance.h"

namespace kelvaro {

// The settings file a start from this executable uses (decided as the first copy does).
std::string settingsPathFor(const std::string& executablePath);

// Prints the answer (or, with no running copy, the stored status or the refusal) and
// returns the exit code.
int runRemoteCommand(const RemoteCommand& command, const SingleInstance& instance,
                     const std::string& executablePath);

}  // namespace kelvaro
