#pragma once
// A start with options on Windows: the running copy through its command pipe, the answer
// on the console or in the file the start was given.
#include "core/app/CommandLine.h"

namespace kelvaro {

// `line` is anything but a plain run; returns the exit code.
int runWindowsCommandLine(const CommandLine& line);

}  // namespace kelvaro
