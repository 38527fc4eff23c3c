#pragma once
// The main window's own handlers: tray, hot key, second start, close path, option boxes.
#include <optional>
#include <string>

#include "core/app/MainWindowShell.h"
#include "core/app/TrayHiding.h"
#include "core/config/ConfigFile.h"
#include "core/shared/MainView.h"
#include "core/shared/ProgramState.h"
#include "platform/HotKeys.h"
#include "translation/Translation.h"

namespace kelvaro {

inline constexpr int kHotKeyId = 9527;
// After a save that failed on the way out.
inline constexpr const char* kQuitsUnsavedText = N_("程序仍将退出，设置文件保持原样。");

class MainWindowLogic {
public:
    MainWindowLogic(ProgramState& state, ConfigFile& config, MainView& view, MainWindowShell& shell,
                  HotKeys& hotKeys);

    void backgroundClicked();
    void hideToTray();        // hide to the tray
    void showWindow();  // show from the tray
    void hotKeyPressed(int id);
    void anotherCopyStarted();  // a second start of the program
    bool mayClose();   // whether the close may go on
    void closing();
    // Stores what the window keeps across starts; never throws. Why a save failed, or
    // empty when everything was saved.
    std::string SaveOnClose();
    // The quit command of the menus: a save that fails is told in a box, then the program
    // ends all the same.
    void quit();
    // Every quit is these two steps. The first stops the tasks (nothing fires any more),
    // saves what can be saved and returns why a save failed, for the caller to tell where
    // its user is; a second quit on the way out saves nothing again. The second ends the
    // program, closing whatever box or dialog is open.
    std::string beginQuit();
    void endQuit();
    void soundBoxToggled(bool checked);
    void tipsBoxToggled(bool checked);
    HotKeyResult RegisterMainHotKey();

    // A tray host appeared or went away while the program runs.
    void TrayAvailabilityChanged(bool available);
    // The user brought the window back from the taskbar by hand.
    void WindowRestored();

    // At start-up, once both tasks are restored.
    int storedTaskSwitch() const;
    void restoreOptionBoxes();

private:
    void showFromTray();
    void tellSaveFailure(const std::string& failure);
    void hide(HideMode mode);
    void tellNoTrayOnce();

    ProgramState& state_;
    ConfigFile& config_;
    MainView& view_;
    MainWindowShell& shell_;
    HotKeys& hotKeys_;
    std::optional<HideMode> hidden_;  // how the window was hidden, while it is
};

}  // namespace kelvaro
