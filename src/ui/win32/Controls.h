#pragma once
// Small helpers for the standard controls every window uses: their text, the check of a
// box or radio, the width of a text, and the system's file dialog.
#include <windows.h>

#include <optional>
#include <string>

namespace kelvaro::win32 {

std::wstring textOf(HWND control);
bool isChecked(HWND button);
void setChecked(HWND button, bool checked);

// The width of `text` in `font`, as `window` draws it.
int textWidth(HWND window, HFONT font, const std::wstring& text);

// The file the user picks to open (existing files only, resizable), or nothing.
// One name and pattern for the open dialog's filter, ended as the dialog expects.
std::wstring fileFilter(const std::wstring& name, const std::wstring& pattern);

// `filter` is the dialog's pairs of name and pattern; `folder` empty starts where the
// system chooses.
std::optional<std::wstring> chooseFileToOpen(HWND owner, const std::wstring& filter,
                                             const wchar_t* title, const std::wstring& folder,
                                             DWORD flags);

}  // namespace kelvaro::win32
