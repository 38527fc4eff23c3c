/*
 * Handlers of the main window that turn clicks, the hot key, tray clicks and second starts into
 * calls on MainWindowShell, writes to ConfigFile and changes to state_.exitRequested.
 * exitRequested at 1 lets a close go through FormCloseQuery. Hiding sets it, and showing again
 * clears it. The close path saves the placement, unregisters the hot key and stores which task
 * radio was checked.
 */
#include "core/app/MainFormLogic.h"

#include "core/shared/ShortCut.h"

namespace kelvaro {

MainFormLogic::MainFormLogic(ProgramState& state, ConfigFile& config, MainView& view,
                             MainWindowShell& shell, HotKeys& hotKeys)
    : state_(state), config_(config), view_(view), shell_(shell), hotKeys_(hotKeys) {}

void MainFormLogic::suiForm1Click() {
    view_.clearFocus();
}

void MainFormLogic::N3Click() {
    // Minimising goes to the tray only when the Trayicon setting is nonzero.
    shell_.setMinimizeToTray(config_.read(keys::kSystem, keys::Trayicon) != 0);
    shell_.minimizeApplication();
    shell_.hideTaskbarButton();
    // Set after hiding, so that a close request while hidden is let through.
    state_.exitRequested = 1;
}

void MainFormLogic::showFromTray() {
    shell_.setTrayIconVisible(false);
    shell_.setMinimizeToTray(false);
    shell_.showMainForm();
}

void MainFormLogic::TrayIconClick() {
    showFromTray();
    state_.exitRequested = 0;
}

void MainFormLogic::WMHotKey(int id) {
    if (id != kHotKeyId) return;
    state_.exitRequested = 0;
    showFromTray();
}

void MainFormLogic::InstanceMessage() {
    if (shell_.isApplicationMinimized()) {
        state_.exitRequested = 0;
        showFromTray();
    } else {
        shell_.bringToFront();
    }
}

// At 0, a close hides the window instead and is refused.
bool MainFormLogic::FormCloseQuery() {
    if (state_.exitRequested != 0) return true;
    N3Click();
    return false;
}

void MainFormLogic::FormClose() {
    SaveOnClose();
}

void MainFormLogic::SaveOnClose() {
    shell_.storePlacement();
    hotKeys_.unregisterHotKey(state_.hotKeyId);
    config_.writeInteger(keys::kSystem, keys::TaskRadioShow.key, shell_.isTask1RadioChecked() ? 1 : 2);
}

void MainFormLogic::N1Click() {
    // Saves before the close request, and sets exitRequested so FormCloseQuery lets that close
    // through.
    SaveOnClose();
    state_.exitRequested = 1;
    shell_.closeMainWindow();
}

void MainFormLogic::SoundCheckBoxClick(bool checked) {
    if (view_.isShowing()) suiForm1Click();
    // Stored inverted: a checked box stores 0, an unchecked one 1.
    config_.writeInteger(keys::kSystem, keys::PlaySound.key, checked ? 0 : 1);
}

void MainFormLogic::TipsCheckBoxClick(bool checked) {
    if (view_.isShowing()) suiForm1Click();
    config_.writeInteger(keys::kSystem, keys::ShowTip.key, checked ? 0 : 1);
}

HotKeyResult MainFormLogic::RegisterMainHotKey() {
    // HotKey at 1 means the fixed Alt+F1. Otherwise the stored shortcut is split into its modifier
    // and key code.
    if (config_.read(keys::kSystem, keys::HotKey) == 1)
        return hotKeys_.registerHotKey(state_.hotKeyId, MOD_ALT, VK_F1);
    const SplitKey key = SplitShortCut(config_.read(keys::kSystem, keys::HotKeyValue));
    return hotKeys_.registerHotKey(state_.hotKeyId, ShortCutToModifiers(key.shift), key.keyCode);
}

int MainFormLogic::storedTaskSwitch() const {
    // Any stored value but 1, including a missing or odd one, means task 2.
    return config_.read(keys::kSystem, keys::TaskRadioShow) == 1 ? 1 : 2;
}

void MainFormLogic::restoreOptionBoxes() {
    // A box is checked unless its setting is 1, the reverse of what the click handlers write.
    shell_.setOptionBox(OptionBox::TipsCheckBox, config_.read(keys::kSystem, keys::ShowTip) != 1);
    shell_.setOptionBox(OptionBox::SoundCheckBox,
                        config_.read(keys::kSystem, keys::PlaySound) != 1);
}

}  // namespace kelvaro
