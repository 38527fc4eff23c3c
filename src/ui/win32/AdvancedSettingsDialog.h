#pragma once
// The advanced settings dialog on Windows (AdvancedSettingsDialog): the tip's sound file, the tray icon and
// the global hot key. Controls and layout only; every decision is AdvancedSettings'.
#include <windows.h>

#include <memory>

#include "core/settings/AdvancedSettings.h"
#include "ui/win32/HotKeyBox.h"
#include "ui/win32/LinkLabel.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/Window.h"

namespace kelvaro::win32 {

inline constexpr const wchar_t* kAdvancedSettingsClass = L"KelvaroAdvancedSettings";

// Control identifiers; "确定" and "取消" are IDOK and IDCANCEL, so Enter and Escape press them.
enum AdvancedControl : int {
    kDefaultSound = 300, kOwnSound, kSoundEdit, kOpenSoundPath, kTrayIcoCheckBox,
    kDefaultHotKey, kHotKeyLabel, kOwnHotKey, kHotKeyEdit, kHotKeyHint, kFreewareLink,
    kYesButton = IDOK, kCloseButton = IDCANCEL,
};

class AdvancedSettingsDialog : public Window, public AdvancedSettingsView {
public:
    static constexpr int kClientWidth = 360;
    static constexpr int kClientHeight = 194;

    // Made once, hidden; `mainWindow` owns it and is what it is centred on.
    AdvancedSettingsDialog(ConfigFile& config, FileSystem& files, HotKeys& hotKeys,
                           const ProgramState& state, HWND mainWindow);
    ~AdvancedSettingsDialog() override;

    // openAdvancedSettings: centred on the main window, modal; returns when it closes.
    void showModal();
    HWND control(AdvancedControl id) const { return GetDlgItem(window(), id); }
    const LinkLabel& link() const { return *link_; }

    std::string soundPath() const override;
    void setSoundPath(const std::string& path) override;
    bool ownSoundSelected() const override { return isChecked(kOwnSound); }
    void selectSound(bool own) override { check(kOwnSound, kDefaultSound, own); }
    bool trayIconHidden() const override { return isChecked(kTrayIcoCheckBox); }
    void setTrayIconHidden(bool hidden) override;
    int hotKeyValue() const override { return hotKeyEdit_->value(); }
    void setHotKeyValue(int value) override { hotKeyEdit_->setValue(value); }
    bool ownHotKeySelected() const override { return isChecked(kOwnHotKey); }
    void selectHotKey(bool own) override { check(kOwnHotKey, kDefaultHotKey, own); }
    void focusHotKeyEdit() override { SetFocus(hotKeyEdit_->window()); }
    void setHotKeyHint(const std::string& hint) override;
    std::optional<std::string> chooseSoundFile(const std::string& folder) override;
    void closeDialog() override { ShowWindow(window(), SW_HIDE); }
    bool askQuestion(const std::string& caption, const std::string& text) override;

private:
    static LRESULT CALLBACK soundEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void laidOut(UINT dpi) override;
    void command(int id, int code);
    LRESULT controlColours(HDC dc, HWND child);
    void paint();
    void buildControls();
    HWND add(const wchar_t* kind, const wchar_t* text, DWORD style, RECT at96, int id,
             HFONT font = nullptr);
    bool isChecked(int id) const;
    void check(int on, int off, bool first);

    HWND mainWindow_;
    HFONT hintFont_ = nullptr;
    OwnedMessageView errorView_;  // the message box, over this dialog
    AdvancedSettings logic_;
    std::unique_ptr<HotKeyBox> hotKeyEdit_;
    std::unique_ptr<LinkLabel> link_;
    bool settingText_ = false;  // the text is set from code: not the user's change
};

}  // namespace kelvaro::win32
