/*
 * Asks the screen-saver extension for the idle time of the default root window, giving nothing on
 * a null display or when the extension or its query fails.
 */
#include "platform/linux/desktop/X11ScreenSaverIdle.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace kelvaro {

std::optional<std::chrono::milliseconds> x11ScreenSaverIdleTime(void* session) {
    auto* display = static_cast<Display*>(session);
    int event = 0;
    int error = 0;
    if (!display || !XScreenSaverQueryExtension(display, &event, &error)) return std::nullopt;
    XScreenSaverInfo info{};
    if (!XScreenSaverQueryInfo(display, DefaultRootWindow(display), &info)) return std::nullopt;
    return std::chrono::milliseconds(info.idle);
}

}  // namespace kelvaro
