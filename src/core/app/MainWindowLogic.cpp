/*
 * Handlers of the main window that hide it by one of several modes and run a two-step quit.
 * hidden_ records how the window was hidden, and state_.exitRequested decides whether mayClose
 * lets a close through. state_.quitting makes the quit's first step save only once. A quit is
 * beginQuit (stop the task timer, save, return the failure text) then endQuit (close the window).
 * closing covers a close that comes without the quit command.
 */
#include "core/app/MainWindowLogic.h"

#include <exception>

#include "core/shared/ShortCut.h"

namespace kelvaro {

MainWindowLogic::MainWindowLogic(ProgramState& state, ConfigFile& config, MainView& view,
                             MainWindowShell& shell, HotKeys& hotKeys)
    : state_(state), config_(config), view_(view), shell_(shell), hotKeys_(hotKeys) {}

void MainWindowLogic::backgroundClicked() {
    view_.clearFocus();
}

void MainWindowLogic::hideToTray() {
    // The mode follows from whether a tray host exists now and from the Trayicon setting.
    hide(ChooseHideMode(shell_.isSystemTrayAvailable(), config_.read(keys::kSystem, keys::Trayicon)));
}

// Without a tray the window stays one click away in the taskbar instead of vanishing.
void MainWindowLogic::hide(HideMode mode) {
    // Only ToTrayIcon minimises to the tray; the taskbar button is hidden for every mode except
    // Minimise.
    shell_.setMinimizeToTray(mode == HideMode::ToTrayIcon);
    shell_.minimizeApplication();
    if (mode != HideMode::Minimise) shell_.hideTaskbarButton();
    hidden_ = mode;
    // Set after hiding in any mode, so a close while hidden passes mayClose.
    state_.exitRequested = 1;
    if (mode == HideMode::Minimise) tellNoTrayOnce();
}

void MainWindowLogic::tellNoTrayOnce() {
    // The flag is written before the box is shown, so the note appears once for a settings file.
    if (config_.read(keys::kSystem, keys::NoTrayTold) == 1) return;
    config_.writeInteger(keys::kSystem, keys::NoTrayTold.key, 1);
    shell_.showInformation(kNoTrayText);
}

// A window minimised now counts as hidden by minimising even when a restore was reported on
// its way there: GNOME Shell shows a window for a moment before it minimises it.
void MainWindowLogic::TrayAvailabilityChanged(bool available) {
    const int trayicon = config_.read(keys::kSystem, keys::Trayicon);
    std::optional<HideMode> hidden = hidden_;
    // A window with no recorded mode that the shell reports minimised is treated as hidden by
    // Minimise.
    if (!hidden && shell_.isApplicationMinimized()) hidden = HideMode::Minimise;
    switch (OnTrayHostChange(hidden, available, trayicon)) {
        case TrayHostChange::HideToTray:
            return hide(HideMode::ToTrayIcon);
        case TrayHostChange::BringBackMinimised:
            // The tray icon is hidden, then the window goes to the taskbar by the Minimise path.
            shell_.setTrayIconVisible(false);
            return hide(HideMode::Minimise);
        case TrayHostChange::Nothing:
            return;
    }
}

void MainWindowLogic::WindowRestored() {
    // Only a window hidden by Minimise is cleared here. Clearing exitRequested makes the next
    // close hide the window again.
    if (hidden_ != HideMode::Minimise) return;
    hidden_.reset();
    state_.exitRequested = 0;
}

void MainWindowLogic::showFromTray() {
    // Cleared for any mode, since the window is now shown.
    hidden_.reset();
    shell_.setTrayIconVisible(false);
    shell_.setMinimizeToTray(false);
    shell_.showMainForm();
}

void MainWindowLogic::showWindow() {
    showFromTray();
    state_.exitRequested = 0;
}

void MainWindowLogic::hotKeyPressed(int id) {
    if (id != kHotKeyId) return;
    state_.exitRequested = 0;
    showFromTray();
}

void MainWindowLogic::anotherCopyStarted() {
    if (shell_.isApplicationMinimized()) {
        state_.exitRequested = 0;
        showFromTray();
    } else {
        shell_.bringToFront();
    }
}

bool MainWindowLogic::mayClose() {
    // At 0, the close turns into hiding and is refused.
    if (state_.exitRequested != 0) return true;
    hideToTray();
    return false;
}

// A close that ends the program without the quit command (the window closed while hidden)
// is a quit from the window all the same.
void MainWindowLogic::closing() {
    // beginQuit already ran. SaveOnClose runs again, and its result is not told.
    if (state_.quitting) {
        SaveOnClose();  // a failure was told when the quit began
        return;
    }
    // beginQuit sets quitting, so a later closing takes the branch above.
    if (const std::string failure = beginQuit(); !failure.empty()) tellSaveFailure(failure);
}

std::string MainWindowLogic::SaveOnClose() {
    shell_.storePlacement();
    hotKeys_.unregisterHotKey(state_.hotKeyId);
    // Only the settings write is caught; its what() text is returned as the failure.
    try {
        config_.writeInteger(keys::kSystem, keys::TaskRadioShow.key,
                             shell_.isTask1RadioChecked() ? 1 : 2);
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

void MainWindowLogic::quit() {
    // showError returns only once its box is closed, so the window closes after the user has seen
    // the failure.
    if (const std::string failure = beginQuit(); !failure.empty()) tellSaveFailure(failure);
    endQuit();
}

std::string MainWindowLogic::beginQuit() {
    // Set before the quitting check, so a repeated beginQuit still allows the close but returns
    // empty without saving.
    state_.exitRequested = 1;
    if (state_.quitting) return {};
    state_.quitting = true;
    // The task timer stops before the save, so no task fires while the settings are written.
    view_.stopTaskTimer();
    return SaveOnClose();
}

void MainWindowLogic::endQuit() {
    state_.exitRequested = 1;
    shell_.closeMainWindow();
}

void MainWindowLogic::tellSaveFailure(const std::string& failure) {
    // The failure text comes first, then the note that the program still ends.
    shell_.showError(failure + "\r\r" + kQuitsUnsavedText);
}

void MainWindowLogic::soundBoxToggled(bool checked) {
    if (view_.isShowing()) backgroundClicked();
    // Stored inverted, as in MainFormLogic: checked writes 0, unchecked 1.
    config_.writeInteger(keys::kSystem, keys::PlaySound.key, checked ? 0 : 1);
}

void MainWindowLogic::tipsBoxToggled(bool checked) {
    if (view_.isShowing()) backgroundClicked();
    config_.writeInteger(keys::kSystem, keys::ShowTip.key, checked ? 0 : 1);
}

HotKeyResult MainWindowLogic::RegisterMainHotKey() {
    // HotKey at 1 registers the fixed Alt+F1; otherwise the stored shortcut is split into modifier
    // and key code.
    if (config_.read(keys::kSystem, keys::HotKey) == 1)
        return hotKeys_.registerHotKey(state_.hotKeyId, MOD_ALT, VK_F1);
    const SplitKey key = SplitShortCut(config_.read(keys::kSystem, keys::HotKeyValue));
    return hotKeys_.registerHotKey(state_.hotKeyId, ShortCutToModifiers(key.shift), key.keyCode);
}

int MainWindowLogic::storedTaskSwitch() const {
    // Any stored value but 1 means task 2.
    return config_.read(keys::kSystem, keys::TaskRadioShow) == 1 ? 1 : 2;
}

void MainWindowLogic::restoreOptionBoxes() {
    // Each box is checked unless its setting is 1.
    shell_.setOptionBox(OptionBox::TipsCheckBox, config_.read(keys::kSystem, keys::ShowTip) != 1);
    shell_.setOptionBox(OptionBox::SoundCheckBox,
                        config_.read(keys::kSystem, keys::PlaySound) != 1);
}

}  // namespace kelvaro
