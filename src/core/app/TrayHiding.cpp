#include "core/app/TrayHiding.h"

namespace kelvaro {

HideMode ChooseHideMode(bool trayAvailable, int trayiconSetting) {
    if (!trayAvailable) return HideMode::Minimise;
    return trayiconSetting != 0 ? HideMode::ToTrayIcon : HideMode::WithoutIcon;
}

TrayHostChange OnTrayHostChange(std::optional<HideMode> hidden, bool trayAvailable,
                                int trayiconSetting) {
    if (!hidden) return TrayHostChange::Nothing;
    const HideMode now = ChooseHideMode(trayAvailable, trayiconSetting);
    // A window the user chose to hide without an icon stays minimised: hiding it now would
    // take away the one way back that is in sight.
    if (*hidden == HideMode::Minimise && now == HideMode::ToTrayIcon)
        return TrayHostChange::HideToTray;
    if (*hidden == HideMode::ToTrayIcon && now == HideMode::Minimise)
        return TrayHostChange::BringBackMinimised;
    return TrayHostChange::Nothing;
}

}  // namespace kelvaro
