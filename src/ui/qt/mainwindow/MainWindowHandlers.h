#pragma once
// What the main window's handlers reach beyond its own widgets: the core logic behind it and
// the other windows and services, which the program's composition owns.
#include "core/app/MainWindowLogic.h"
#include "core/engine/TaskEngine.h"

namespace kelvaro::qt {

class MainWindowHandlers {
public:
    virtual ~MainWindowHandlers() = default;
    virtual MainWindowLogic& mainWindowLogic() = 0;
    virtual TaskEngine& engine() = 0;

    virtual void powerOffNow() = 0;
    virtual void restartNow() = 0;
    virtual void logOffNow() = 0;
    virtual void showAbout() = 0;
    virtual void TaskSetButtonClick(int task) = 0;
    virtual void openAdvancedSettings() = 0;
    virtual void autoStartBoxToggled() = 0;
    virtual void autoRunQuestionDue() = 0;
    virtual void storePlacement() = 0;
};

}  // namespace kelvaro::qt
