#pragma once
// The advanced settings dialog (AdvancedSettingsDialog): the tip's sound file, the tray icon and the global
// hot key, all in section System.
#include <optional>
#include <string>

#include "core/config/ConfigFile.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/ProgramState.h"
#include "platform/FileSystem.h"
#include "platform/HotKeys.h"

namespace kelvaro {

// What the logic needs from its window. Setters never run handlers.
class AdvancedSettingsView {
public:
    virtual ~AdvancedSettingsView() = default;
    virtual std::string soundPath() const = 0;  // SoundEdit
    virtual void setSoundPath(const std::string& path) = 0;
    virtual bool ownSoundSelected() const = 0;  // else DefaultSound
    virtual void selectSound(bool own) = 0;
    virtual bool trayIconHidden() const = 0;  // TrayIcoCheckBox
    virtual void setTrayIconHidden(bool hidden) = 0;
    virtual int hotKeyValue() const = 0;  // HotKeyEdit, the 16-bit shortcut value
    virtual void setHotKeyValue(int value) = 0;
    virtual bool ownHotKeySelected() const = 0;  // else DefaultHotKey
    virtual void selectHotKey(bool own) = 0;
    virtual void focusHotKeyEdit() = 0;
    // The line under the hot-key box: why a combination was refused, or what a chosen one
    // costs; empty clears it.
    virtual void setHotKeyHint(const std::string& hint) = 0;
    // A modal question over the dialog: true for "是", false for "否" or a closed box.
    virtual bool askQuestion(const std::string& caption, const std::string& text) = 0;
    // SoundDialog: the chosen file, or nullopt when the user cancels.
    virtual std::optional<std::string> chooseSoundFile(const std::string& folder) = 0;
    virtual void closeDialog() = 0;
};

class AdvancedSettings {
public:
    // The hot key goes under state.hotKeyId as it is at confirmation.
    AdvancedSettings(ConfigFile& config, FileSystem& files, HotKeys& hotKeys,
                     const ProgramState& state, AdvancedSettingsView& view, MessageView& messages)
        : config_(config),
          files_(files),
          hotKeys_(hotKeys),
          state_(state),
          view_(view),
          messages_(messages) {}

    void windowShown();
    void SoundEditChange() { view_.selectSound(true); }
    void soundEditClicked() { view_.selectSound(true); }
    void chooseSoundFile();
    void ownHotKeyClicked() { view_.focusHotKeyEdit(); }
    // The user pressed a combination in the box (the one shown included).
    void HotKeyEditChange();
    // The box refused a combination with a modifier the stored value cannot hold.
    void HotKeyEditRefused();
    void confirm();
    void cancel() { view_.closeDialog(); }

private:
    // The first failed check of the own sound file, or nullptr.
    const char* soundPathProblem(const std::string& path) const;
    // Why the registered key will not fire, or nullptr when it will.
    const char* hotKeyProblem(HotKeyResult result, int modifiers, int virtualKey) const;
    // A key without Ctrl or Alt is asked about before anything is written: false to go
    // back to the dialog.
    bool typingKeyKept();
    void writeAndRegister();
    void registerHotKey();
    void showError(const MessageLook& look, const std::string& text);

    ConfigFile& config_;
    FileSystem& files_;
    HotKeys& hotKeys_;
    const ProgramState& state_;
    AdvancedSettingsView& view_;
    MessageDialog messages_;
};

// Lower-cased extension with its dot ("" when the file name has none).
std::string lowerCaseExtension(const std::string& path);
// The folder part of a path, with its trailing separator.
std::string folderOfPath(const std::string& path);

}  // namespace kelvaro
