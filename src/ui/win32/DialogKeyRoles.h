#pragma once
// The core's rule for Enter applied to a Win32 dialog: the dialog manager (IsDialogMessage)
// asks the window for its default button with DM_GETDEFID. Escape sends IDCANCEL, the id
// of each dialog's "取消".
#include <windows.h>

#include "core/settings/DialogKeys.h"

namespace kelvaro::win32 {

// DM_GETDEFID's answer: the id of the child button the rule names, with DC_HASDEFID.
LRESULT defaultButtonAnswer(HWND dialog, SettingsDialog which);

}  // namespace kelvaro::win32
