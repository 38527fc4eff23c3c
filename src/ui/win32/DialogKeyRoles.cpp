/*
 * Answers a dialog's DM_GETDEFID by walking its direct children in order and returning the first
 * one whose text equals the caption the core's key rule gives Enter for that dialog.
 */
#include "ui/win32/DialogKeyRoles.h"

#include <string>

#include "platform/windows/WideText.h"
#include "ui/win32/Texts.h"

namespace kelvaro::win32 {

LRESULT defaultButtonAnswer(HWND dialog, SettingsDialog which) {
    const std::wstring caption = wtr(dialogKeys(which).enterPresses);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[64] = {};
        GetWindowTextW(child, text, 64);
        if (caption == text) return MAKELRESULT(GetDlgCtrlID(child), DC_HASDEFID);
    }
    // When no child matches, 0 tells the dialog manager there is no default button.
    return 0;
}

}  // namespace kelvaro::win32
