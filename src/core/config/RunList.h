#pragma once
// A task's run list in the settings file: FileCount and FilePath1..n, each scrambled.
#include <string>
#include <vector>

#include "core/config/ConfigFile.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/Task.h"

namespace kelvaro {

// An absent FilePath key gives an empty line; a count of 0 or less an empty list.
std::vector<std::string> loadRunList(const ConfigFile& config, TaskId task);

// Writes the entries and FileCount; keys a shorter list no longer covers get one blank,
// keys beyond the old count stay as they are. Throws FileWriteError.
void saveRunList(ConfigFile& config, TaskId task,
                 const std::vector<std::string>& entries);

// saveList: saves the list, or says why it could not (the file refused it, or more
// entries than readers take) and returns false, so that the window stays open with
// everything the user gathered.
bool saveRunListOrTell(ConfigFile& config, TaskId task, const std::vector<std::string>& entries,
                       MessageDialog& errorBox);

}  // namespace kelvaro
