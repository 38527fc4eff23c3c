#pragma once
// What Enter and Escape do in the settings dialogs, the same on every system: Enter presses
// the dialog's default button wherever the focus is, Escape (and the close box) its cancel
// button. No other button, link or page button ever takes the default role: they act only
// when pressed (a click, or Space while focused).
#include <string_view>

namespace kelvaro {

enum class SettingsDialog { TaskSettings, AdvancedSettings };

struct DialogKeys {
    SettingsDialog dialog;
    std::string_view enterPresses;   // the caption of the default button
    std::string_view escapePresses;  // the caption of the cancel button
};

inline constexpr DialogKeys kDialogKeys[] = {
    {SettingsDialog::TaskSettings, "确定", "取消"},
    {SettingsDialog::AdvancedSettings, "确定", "取消"},
};

constexpr const DialogKeys& dialogKeys(SettingsDialog dialog) {
    for (const DialogKeys& keys : kDialogKeys)
        if (keys.dialog == dialog) return keys;
    return kDialogKeys[0];
}

}  // namespace kelvaro
