#pragma once
// Starts the program again through a small batch file in the user's temporary folder,
// under a random name, started hidden at idle priority; it starts the program at normal
// priority with the arguments it was given and deletes itself. Call it once the main window
// is gone, so the new start does not find this one.
#include <string>
#include <vector>

#include "platform/SelfRestarter.h"

namespace kelvaro {

class WindowsSelfRestarter : public SelfRestarter {
public:
    bool restartAfterExit(const std::string& program,
                          const std::vector<std::string>& arguments) override;
};

// In a copy the restart started: waits (at most 30 s) until the copy that asked for the
// restart has ended, as it is still the one copy for a moment. Call it first thing.
void WaitForTheRestartingCopy();

// The batch text in the console's code page, or empty when the path or an argument cannot be
// written in it.
std::string restartBatchText(const std::wstring& program,
                             const std::vector<std::wstring>& arguments = {});

}  // namespace kelvaro
