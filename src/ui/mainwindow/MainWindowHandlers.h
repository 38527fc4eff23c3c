#pragma once
// What the main window's handlers reach beyond its own widgets: the core logic behind it and
// the other windows and services, which the program's composition owns.
#include "core/app/MainFormLogic.h"
#include "core/engine/TaskEngine.h"

namespace kelvaro {

class MainWindowHandlers {
public:
    virtual ~MainWindowHandlers() = default;
    virtual MainFormLogic& mainForm() = 0;
    virtual TaskEngine& engine() = 0;

    virtual void N5Click() = 0;
    virtual void N6Click() = 0;
    virtual void N7Click() = 0;
    virtual void N8Click() = 0;
    virtual void TaskSetButtonClick(int task) = 0;
    virtual void SetupButtonClick() = 0;
    virtual void AutoStartCheckBox3Click() = 0;
    virtual void SleepTimerTimer() = 0;
    virtual void storePlacement() = 0;
};

}  // namespace kelvaro
