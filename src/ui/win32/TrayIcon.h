#pragma once
// The notification-area icon (Shell_NotifyIconW). Explorer forgets every icon when it
// restarts and then broadcasts "TaskbarCreated": a shown icon is added again.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace kelvaro::win32 {

class TrayIcon {
public:
    // Clicks on the icon come to `owner` as `callbackMessage` (lParam: the mouse message).
    TrayIcon(HWND owner, UINT callbackMessage);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon, or changes it when shown; false when the notification area refused.
    bool show(HICON icon, const std::wstring& tip);
    void hide();
    bool isShown() const { return shown_; }  // the notification area holds it
    // For the owner's window procedure: true when the message was Explorer's restart.
    bool handleTaskbarCreated(UINT message);

private:
    NOTIFYICONDATAW iconData() const;

    HWND owner_;
    UINT callbackMessage_;
    UINT taskbarCreated_;
    HICON icon_ = nullptr;
    std::wstring tip_;
    bool wanted_ = false;  // shown until hidden, whatever the notification area did
    bool shown_ = false;
};

}  // namespace kelvaro::win32
