#pragma once
// The main window's own handlers: tray, hot key, second start, close path, option boxes.
#include "core/app/MainWindowShell.h"
#include "core/config/ConfigFile.h"
#include "core/shared/MainView.h"
#include "core/shared/ProgramState.h"
#include "platform/HotKeys.h"

namespace kelvaro {

inline constexpr int kHotKeyId = 9527;

class MainFormLogic {
public:
    MainFormLogic(ProgramState& state, ConfigFile& config, MainView& view, MainWindowShell& shell,
                  HotKeys& hotKeys);

    void suiForm1Click();
    void N3Click();        // hide to the tray
    void TrayIconClick();  // show from the tray
    void WMHotKey(int id);
    void InstanceMessage();  // a second start of the program
    bool FormCloseQuery();   // whether the close may go on
    void FormClose();
    void SaveOnClose();
    void N1Click();  // the quit command
    void SoundCheckBoxClick(bool checked);
    void TipsCheckBoxClick(bool checked);
    HotKeyResult RegisterMainHotKey();

    // At start-up, once both tasks are restored.
    int storedTaskSwitch() const;
    void restoreOptionBoxes();

private:
    void showFromTray();

    ProgramState& state_;
    ConfigFile& config_;
    MainView& view_;
    MainWindowShell& shell_;
    HotKeys& hotKeys_;
};

}  // namespace kelvaro
