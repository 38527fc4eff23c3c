#pragma once
// What Enter and Escape do in the settings dialogs, the same on every system: Enter presses
// the dialog's default button wherever the focus is, Escape (and the close box) its cancel
// button. No other button, link or page button ever takes the default role: they act only
// when pressed (a click, or Space while focused).
#include "translation/Translation.h"

namespace kelvaro {

enum class SettingsDialog { TaskSettings, AdvancedSettings };

struct DialogKeys {
    SettingsDialog dialog;
    const char* enterPresses;   // the caption of the default button, untranslated
    const char* escapePresses;  // the caption of the cancel button, untranslated
};

inline constexpr DialogKeys kDialogKeys[] = {
    {SettingsDialog::TaskSettings, N_("确定"), N_("取消")},
    {SettingsDialog::AdvancedSettings, N_("确定"), N_("取消")},
};

constexpr const DialogKeys& dialogKeys(SettingsDialog dialog) {
    for (const DialogKeys& keys : kDialogKeys)
        if (keys.dialog == dialog) return keys;
    return kDialogKeys[0];
}

}  // namespace kelvaro
