/*
 * Thin wrappers over standard Win32 control messages and the common open-file dialog, shared by
 * the program's windows. Each function works only on the handles and strings it is given and keeps
 * no state between calls. fileFilter builds the string that chooseFileToOpen takes as its filter.
 */
#include "ui/win32/Controls.h"

#include <commdlg.h>

#include <cwchar>

namespace kelvaro::win32 {

std::wstring textOf(HWND control) {
    // The buffer is one longer than the text, to hold the terminator GetWindowTextW writes. The
    // string is then cut to the count it returns, so a failed read gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool isChecked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void setChecked(HWND button, bool checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int textWidth(HWND window, HFONT font, const std::wstring& text) {
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

std::wstring fileFilter(const std::wstring& name, const std::wstring& pattern) {
    // Example: name "Wave" and pattern "*.wav" give Wave, NUL, *.wav, NUL, and then the string's
    // own terminator.
    std::wstring filter = name;
    filter += L'\0';
    filter += pattern;
    filter += L'\0';  // and the string's own end: the empty pair that ends the list
    return filter;
}

std::optional<std::wstring> chooseFileToOpen(HWND owner, const std::wstring& filter,
                                             const wchar_t* title, const std::wstring& folder,
                                             DWORD flags) {
    std::wstring file(32768, L'\0');  // the longest path Windows has
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title;
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_ENABLESIZING | flags;
    // Cancelling the dialog and a dialog error both give nothing.
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    // The dialog writes a terminated path into the buffer, so cutting at the first NUL drops the
    // unused space.
    file.resize(std::wcslen(file.c_str()));
    return file;
}

}  // namespace kelvaro::win32
