#pragma once
// The main window's message box on Windows: caption, icon, text in the chosen colour and
// one green "确定" button, modal over its owner and centred on it.
#include <windows.h>

#include <string>

#include "core/shared/MessageDialog.h"

namespace kelvaro::win32 {

inline constexpr const wchar_t* kMessageBoxClass = L"KelvaroMessageBox";

class MessageBoxWindow : public MessageView {
public:
    explicit MessageBoxWindow(HWND owner) : owner_(owner) {}
    void showMessageBox(const MessageLook& look, const std::string& text) override;

private:
    HWND owner_;
};

// the auto-run question: the same box with a question icon and the buttons "是" and "否"; true for
// "是", and closing the box counts as "否".
bool askQuestion(HWND owner, const std::string& caption, const std::string& text);

// Line breaks as a static control shows them: CR LF, from CR LF, a lone CR or a lone LF.
std::wstring messageBoxText(const std::string& text);

}  // namespace kelvaro::win32
