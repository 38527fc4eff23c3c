#pragma once
// The X server's idle time through its screen-saver extension. Kept apart from Qt's
// headers, which Xlib's macros (Status, Bool, None) would break.
#include <chrono>
#include <optional>

namespace kelvaro {

// display: the session's Xlib Display; none without one or without the extension.
std::optional<std::chrono::milliseconds> x11ScreenSaverIdleTime(void* display);

}  // namespace kelvaro
