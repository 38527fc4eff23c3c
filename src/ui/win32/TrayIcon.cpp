/*
 * Keeps one notification-area icon, under a fixed id on the owner window, in step with the shell.
 * show and hide record whether the icon is wanted. iconData builds the same record for every
 * Shell_NotifyIconW call from the stored icon and tip. handleTaskbarCreated adds a wanted icon
 * again after Explorer restarts.
 */
#include "ui/win32/TrayIcon.h"

#include <algorithm>

namespace kelvaro::win32 {

namespace {

constexpr UINT kIconId = 1;

}  // namespace

TrayIcon::TrayIcon(HWND owner, UINT callbackMessage)
    : owner_(owner),
      callbackMessage_(callbackMessage),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {}

TrayIcon::~TrayIcon() {
    hide();
}

NOTIFYICONDATAW TrayIcon::iconData() const {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = owner_;
    icon.uID = kIconId;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = callbackMessage_;
    icon.hIcon = icon_;
    // The tip holds at most 127 characters.
    const std::size_t length = std::min<std::size_t>(tip_.size(), std::size(icon.szTip) - 1);
    // szTip was zeroed with the rest of the record, so the copied tip always keeps a terminating
    // zero after it.
    std::copy_n(tip_.begin(), length, icon.szTip);
    return icon;
}

bool TrayIcon::show(HICON icon, const std::wstring& tip) {
    icon_ = icon;
    tip_ = tip;
    wanted_ = true;
    NOTIFYICONDATAW icondata = iconData();
    // When the modify call fails, the icon is added anew, and shown_ follows that add's result.
    if (shown_ && Shell_NotifyIconW(NIM_MODIFY, &icondata)) return true;
    shown_ = Shell_NotifyIconW(NIM_ADD, &icondata) != 0;
    return shown_;
}

void TrayIcon::hide() {
    wanted_ = false;
    if (!shown_) return;
    NOTIFYICONDATAW icondata = iconData();
    Shell_NotifyIconW(NIM_DELETE, &icondata);
    shown_ = false;
}

bool TrayIcon::handleTaskbarCreated(UINT message) {
    // A zero id means the registration failed, so no message is taken as the restart.
    if (message != taskbarCreated_ || taskbarCreated_ == 0) return false;
    if (wanted_) {
        NOTIFYICONDATAW icondata = iconData();
        shown_ = Shell_NotifyIconW(NIM_ADD, &icondata) != 0;
    }
    return true;
}

}  // namespace kelvaro::win32
