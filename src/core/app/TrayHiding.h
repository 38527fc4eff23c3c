#pragma once
// Where the main window goes when it is hidden, on desktops with and without a tray.
#include <optional>

#include "translation/Translation.h"

namespace kelvaro {

enum class HideMode {
    ToTrayIcon,   // window and taskbar button gone, the tray icon shown
    WithoutIcon,  // `Trayicon` 0: nothing left but the hot key and a second start
    Minimise,     // no tray on this desktop: minimised to the taskbar or dock
};

// `trayiconSetting` is `Trayicon` as stored.
HideMode ChooseHideMode(bool trayAvailable, int trayiconSetting);

enum class TrayHostChange {
    Nothing,
    HideToTray,          // a minimised window moves into the tray that just appeared
    BringBackMinimised,  // the tray holding the window went away
};

// What a tray host appearing or going away does to the window, hidden in `hidden` or
// shown (nullopt).
TrayHostChange OnTrayHostChange(std::optional<HideMode> hidden, bool trayAvailable,
                                int trayiconSetting);

// Told once per settings file (keys::NoTrayTold).
inline constexpr const char* kNoTrayText =
    N_("当前桌面没有系统托盘，无法隐藏到托盘图标。本程序隐藏时会最小化到任务栏，"
    "单击任务栏按钮、按热键或再次启动本程序都可以显示窗口。");

}  // namespace kelvaro
