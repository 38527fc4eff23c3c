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

// The batch text in the console's code page, or empty when the path or an argument cannot be
// written in it.
std::string restartBatchText(const std::wstring& program,
                             const std::vector<std::wstring>& arguments = {});

}  // namespace kelvaro
