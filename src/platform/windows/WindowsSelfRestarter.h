#pragma once
// Starts the program again through a small batch file in the user's temporary folder,
// under a random name, started hidden at idle priority; it starts the program and deletes
// itself. Call it once the main window is gone, so the new start does not find this one.
#include "platform/SelfRestarter.h"

namespace kelvaro {

class WindowsSelfRestarter : public SelfRestarter {
public:
    bool restartAfterExit(const std::string& program) override;
};

// The batch text in the console's code page, or empty when the path cannot be written in it.
std::string restartBatchText(const std::wstring& program);

}  // namespace kelvaro
