#pragma once
// Processes by executable name, from a /proc folder (tests pass a tree of their own), and
// a descriptor to wait for the end of one.
#include <filesystem>
#include <string>
#include <vector>

namespace kelvaro {

// The kernel keeps the first 15 bytes of a command's name.
inline constexpr std::size_t kCommandNameLength = 15;

// The live processes (not zombies) whose name, as the process list shows it, is `name`: a
// longer name matches on its first 15 bytes and the file name of the executable or of the
// first argument.
std::vector<int> findProcesses(const std::filesystem::path& proc, const std::string& name);

// A pidfd that becomes readable once the process has ended; -1 where the kernel has none
// (before Linux 5.3) or the process is already gone.
int openProcessDescriptor(int pid);

}  // namespace kelvaro
